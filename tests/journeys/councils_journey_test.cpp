#include "journey_boot.h"

#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "features/councils/presentation/widgets/council_card.h"
#include "platform/deep_link_source.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

CouncilsScreen *shownCouncils(QWidget &window)
{
    CouncilsScreen *screen = shownWidgetOf<CouncilsScreen>(window);
    return screen && !screen->isLoading() && !screen->cards().isEmpty() ? screen : nullptr;
}

CouncilScreen *shownDossier(QWidget &window, const QString &title)
{
    CouncilScreen *screen = shownWidgetOf<CouncilScreen>(window);
    return screen && !screen->isLoading() && screen->missingText().isEmpty() && screen->title().contains(title) ? screen
                                                                                                               : nullptr;
}

// The first card whose question is cut short (drawn lower than its lines need), as "name: h of n"; empty when none.
QString cutQuestion(CouncilsScreen &screen)
{
    for (CouncilCard *card : screen.cards())
        for (KitText *text : card->findChildren<KitText *>())
            if (text->text() == card->council().question && text->height() < text->heightForWidth(text->width()))
                return QStringLiteral("%1: %2 of %3")
                    .arg(card->council().name)
                    .arg(text->height())
                    .arg(text->heightForWidth(text->width()));
    return {};
}

} // namespace

// The councils have no rail entry; a link opens them, as a link handed to
// the running program by the desktop does, and their cards lead on.
class CouncilsByLinkJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::none))); }
    void cleanupTestCase() { _journey.reset(); }

    void aLinkOpensTheCouncilsAndACardItsDossier()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(pagesSettledIn(window), 20000);
        DeepLinkSource::instance().deliver(QStringLiteral("lectorio://councils"));
        QTRY_VERIFY_WITH_TIMEOUT(shownCouncils(window) && pagesSettledIn(window), 20000);
        QCOMPARE(journey.location(), QStringLiteral("/councils"));
        QVERIFY(saveSettledShot(window, QStringLiteral("councils-from-link-1280x800.png")));
        QVERIFY2(cutQuestion(*shownCouncils(window)).isEmpty(), qPrintable(cutQuestion(*shownCouncils(window))));

        CouncilCard *first = shownCouncils(window)->cards().first();
        const QString name = first->council().name;
        QVERIFY(scrollIntoViewOnWindow(window, first));
        JOURNEY_CLICK(window, first);
        QTRY_VERIFY_WITH_TIMEOUT(shownDossier(window, name) && pagesSettledIn(window), 20000);
    }

    void aLinkToOneCouncilOpensItsDossier()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        DeepLinkSource::instance().deliver(QStringLiteral("lectorio://councils?id=ephesus"));
        QTRY_VERIFY_WITH_TIMEOUT(journey.location() == QStringLiteral("/councils/ephesus"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(shownDossier(window, QStringLiteral("Ephesus")) && pagesSettledIn(window), 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("councils-by-link")));
        // Opened by a link, with nothing under it, the dossier still leads back to the councils.
        CouncilScreen *dossier = shownDossier(window, QStringLiteral("Ephesus"));
        QVERIFY2(dossier->header()->backButton(), "the dossier opened by a link has no back arrow");
        JOURNEY_CLICK(window, dossier->header()->backButton());
        QTRY_VERIFY_WITH_TIMEOUT(shownCouncils(window) && pagesSettledIn(window), 20000);
        QCOMPARE(journey.location(), QStringLiteral("/councils"));
        // Back from a dossier, every card is as high as its question needs.
        QVERIFY(saveSettledShot(window, QStringLiteral("councils-after-dossier-1280x800.png")));
        QVERIFY2(cutQuestion(*shownCouncils(window)).isEmpty(), qPrintable(cutQuestion(*shownCouncils(window))));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("councils-by-link", CouncilsByLinkJourney)
namespace {
const bool kCouncilsByLinkJourney = registerJourney("councils-by-link", {QStringLiteral("councils-by-link")});
}
#include "councils_journey_test.moc"
