#include "journey_boot.h"

#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "features/councils/presentation/widgets/council_card.h"
#include "platform/deep_link_source.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/widgets/navigation/nav_entries.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/text/kit_text.h"
#include "support/run_task.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Null also means "not yet", which lets callers poll it. A screen that comes back has stopped
// loading and holds at least one card, so cards().first() is valid on it.
CouncilsScreen *shownCouncils(QWidget &window)
{
    CouncilsScreen *screen = shownWidgetOf<CouncilsScreen>(window);
    return screen && !screen->isLoading() && !screen->cards().isEmpty() ? screen : nullptr;
}

// The title is matched by contains, so "Ephesus" is enough for a longer heading, while an empty
// title would match whichever dossier is shown. A screen that shows its missing text does not
// count.
CouncilScreen *shownDossier(QWidget &window, const QString &title)
{
    CouncilScreen *screen = shownWidgetOf<CouncilScreen>(window);
    return screen && !screen->isLoading() && screen->missingText().isEmpty() && screen->title().contains(title) ? screen
                                                                                                               : nullptr;
}

// The first card whose question is cut short (drawn lower than its lines need), as "name: h of n"; empty when none.
QString cutQuestion(CouncilsScreen &screen)
{
    // The question is recognised by its text, and the height it has is held against the height its
    // present width asks for. A question drawn 20 high that needs 40 comes back as "name: 20 of
    // 40".
    for (CouncilCard *card : screen.cards())
        for (KitText *text : card->findChildren<KitText *>())
            if (text->text() == card->council().question && text->height() < text->heightForWidth(text->width()))
                return QStringLiteral("%1: %2 of %3")
                    .arg(card->council().name)
                    .arg(text->height())
                    .arg(text->heightForWidth(text->width()));
    return {};
}

// The shown bottom bar's entry of the label; none while the rail stands instead.
OvalNavItem *bottomBarEntry(QWidget &window, const QString &label)
{
    // The bar and the item are both tested for visibility, since findChildren also returns hidden
    // widgets. On null the caller turns to the rail.
    for (BottomNavBar *bar : window.findChildren<BottomNavBar *>())
        if (bar->isVisible())
            for (OvalNavItem *item : bar->slotItems())
                if (item->isVisible() && item->option().label == label)
                    return item;
    return nullptr;
}

} // namespace

// The councils have no rail entry; a link opens them, as a link handed to
// the running program by the desktop does, and their cards lead on.
class CouncilsByLinkJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A null journey fails here, and Qt Test then runs none of the slots, which is why they
    // dereference _journey unchecked. The inner parentheses let the assignment stand as the
    // macro's condition.
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::none))); }
    void cleanupTestCase() { _journey.reset(); }

    void aLinkOpensTheCouncilsAndACardItsDossier()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // The start pages settle first, so the link reaches a window that is already up.
        QTRY_VERIFY_WITH_TIMEOUT(pagesSettledIn(window), 20000);
        DeepLinkSource::instance().deliver(QStringLiteral("lectorio://councils"));
        QTRY_VERIFY_WITH_TIMEOUT(shownCouncils(window) && pagesSettledIn(window), 20000);
        QCOMPARE(journey.location(), QStringLiteral("/councils"));
        QVERIFY(saveSettledShot(window, QStringLiteral("councils-from-link-1280x800.png")));
        QVERIFY2(cutQuestion(*shownCouncils(window)).isEmpty(), qPrintable(cutQuestion(*shownCouncils(window))));

        CouncilCard *first = shownCouncils(window)->cards().first();
        // The name is copied before the click, because the wait after it needs the name when the
        // list may no longer be on screen.
        const QString name = first->council().name;
        QVERIFY(scrollIntoViewOnWindow(window, first));
        JOURNEY_CLICK(window, first);
        QTRY_VERIFY_WITH_TIMEOUT(shownDossier(window, name) && pagesSettledIn(window), 20000);
    }

    void aLinkToOneCouncilOpensItsDossier()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // The slot before left a dossier open, so the wait is for the location to change and not
        // just for a dossier to be shown. The id in the query ends up as the last part of the
        // path.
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

// Back from a dossier at the screens the councils are read on, in both palettes, by every way back and
// after the window was narrowed and widened under the dossier: every question is whole.
class CouncilCardsAfterADossierJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::none))); }
    void cleanupTestCase() { _journey.reset(); }

    void everyQuestionIsWholeBackFromADossier()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(pagesSettledIn(window), 20000);
        // The enumerator picks the action in the switch below; the text beside it goes into the
        // messages.
        enum class Back { arrow, backKey, rail, resizedThenArrow };
        const QList<std::pair<Back, QString>> ways{{Back::arrow, QStringLiteral("back arrow")},
                                                   {Back::backKey, QStringLiteral("Alt+Left")},
                                                   {Back::rail, QStringLiteral("Creeds, then the link")},
                                                   {Back::resizedThenArrow, QStringLiteral("narrowed, widened, back arrow")}};
        // Cut questions are gathered over 2 themes, 3 sizes and 4 ways, 24 rows in all, so one run
        // names them together. A failed wait still ends the slot at once.
        QStringList faults;
        for (const QString &theme : {QStringLiteral("peach"), QStringLiteral("dark")}) {
            runToEnd(window.services()->readingPreferencesStore().setThemeId(theme));
            for (const QSize size : {QSize(1600, 1000), QSize(1366, 768), QSize(1024, 700)}) {
                window.resize(size);
                for (const auto &[way, wayName] : ways) {
                    // Names the combination in messages, for example "peach 1600x1000, back
                    // arrow".
                    const QString row = QStringLiteral("%1 %2x%3, %4").arg(theme).arg(size.width()).arg(size.height()).arg(wayName);
                    // Delivered again for each way, so that a row starts from the same place
                    // however the one before it ended.
                    DeepLinkSource::instance().deliver(QStringLiteral("lectorio://councils"));
                    QTRY_VERIFY2_WITH_TIMEOUT(shownCouncils(window) && pagesSettledIn(window), qPrintable(row), 20000);
                    // Checked before the dossier is opened too, which tells a question cut from
                    // the start from one cut by the return.
                    if (const QString cut = cutQuestion(*shownCouncils(window)); !cut.isEmpty())
                        faults.append(row + QStringLiteral(", before: ") + cut);
                    // Constantinople's, whose question takes one line or two by a few pixels.
                    CouncilCard *card = shownCouncils(window)->cards().at(1);
                    // Index 1 asks for at least two cards, one more than shownCouncils itself
                    // makes sure of.
                    const QString name = card->council().name;
                    QVERIFY2(scrollIntoViewOnWindow(window, card), qPrintable(row));
                    JOURNEY_CLICK(window, card);
                    QTRY_VERIFY2_WITH_TIMEOUT(shownDossier(window, name) && pagesSettledIn(window), qPrintable(row), 20000);
                    // Each case only sets the return going. The wait after the switch, shared by
                    // the four, sees the councils arrive.
                    switch (way) {
                    case Back::arrow:
                        JOURNEY_CLICK(window, shownDossier(window, name)->header()->backButton());
                        break;
                    case Back::backKey:
                        pressKeyOnWindow(window, Qt::Key_Left, Qt::AltModifier);
                        break;
                    case Back::rail:
                        // Creeds stands on the rail and, narrow, on the bottom bar.
                        if (OvalNavItem *creeds = bottomBarEntry(window, QStringLiteral("Creeds")))
                            JOURNEY_CLICK(window, creeds);
                        else
                            JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Creeds")));
                        // With no dossier shown any more, the link that follows opens the councils
                        // from another tab and not from on top of the dossier.
                        QTRY_VERIFY2_WITH_TIMEOUT(!shownWidgetOf<CouncilScreen>(window) && pagesSettledIn(window),
                                                  qPrintable(row), 20000);
                        DeepLinkSource::instance().deliver(QStringLiteral("lectorio://councils"));
                        break;
                    case Back::resizedThenArrow:
                        // 900 is narrower than the three sizes tested, so the window changes width
                        // twice while the dossier is in front and ends as wide as it began. A
                        // question left with too small a height by this shows in the check after
                        // the switch.
                        window.resize(900, 700);
                        QTRY_VERIFY2_WITH_TIMEOUT(pagesSettledIn(window), qPrintable(row), 20000);
                        window.resize(size);
                        QTRY_VERIFY2_WITH_TIMEOUT(shownDossier(window, name) && pagesSettledIn(window), qPrintable(row), 20000);
                        JOURNEY_CLICK(window, shownDossier(window, name)->header()->backButton());
                        break;
                    }
                    QTRY_VERIFY2_WITH_TIMEOUT(shownCouncils(window) && pagesSettledIn(window), qPrintable(row), 20000);
                    if (const QString cut = cutQuestion(*shownCouncils(window)); !cut.isEmpty())
                        faults.append(row + QStringLiteral(", after: ") + cut);
                }
                // Taken after the fourth way back, so there is one picture for each theme and
                // size, six in all, such as councils-after-dossier-peach-1600x1000.png.
                QVERIFY(saveSettledShot(window, QStringLiteral("councils-after-dossier-%1-%2x%3.png")
                                                    .arg(theme).arg(size.width()).arg(size.height())));
            }
        }
        // Size and theme are put back before the verdict, because a failing QVERIFY2 returns from
        // the slot and would skip whatever follows it.
        window.resize(1280, 800);
        runToEnd(window.services()->readingPreferencesStore().setThemeId(QStringLiteral("peach")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(journey.saveScreen(QStringLiteral("councils-after-dossier")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("councils-after-dossier", CouncilCardsAfterADossierJourney)
LECTORIO_JOURNEY_STAGE("councils-by-link", CouncilsByLinkJourney)
namespace {
// The bool exists for its initialiser: registerJourney runs during static initialisation. The name
// in the list is the one given to LECTORIO_JOURNEY_STAGE above.
const bool kCouncilsByLinkJourney = registerJourney("councils-by-link", {QStringLiteral("councils-by-link")});
const bool kCouncilsAfterDossierJourney =
    registerJourney("councils-after-dossier", {QStringLiteral("councils-after-dossier")});
}
#include "councils_journey_test.moc"
