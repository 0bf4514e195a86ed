#include "journey_boot.h"
#include "journey_insights.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "shared/app/app_services.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "support/booted_window.h"
#include "support/fixture_assets.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kNoJohnOnTheServer =
    QStringLiteral("The tagged Greek and Hebrew text on this device has no John. The server offers none for it yet.");

} // namespace

// From the reader at John 3, the insights button opens the dashboard whose term
// cards offer the tagged text that is not downloaded; once the download is in,
// they say the server's text has no John (the local server offers one letter's
// worth); the top terms' rank follows a click.
class InsightsTermsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTermCardsOfferTheTaggedTextTheyNeed()
    {
        // A build that does not ship the tagged text: the cards offer it from the server.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 3, failure);
        QVERIFY2(screen, qPrintable(failure));
        QCOMPARE(journey->location(), QStringLiteral("/insights/john?chapter=3"));
        AssetPackProgressCard *offer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((offer = insightsOfferOf(screen->frequencyCard()->card())), 15000);
        QCOMPARE(offer->view().kind, AssetPackCardView::Kind::offer);
        QCOMPARE(offer->view().headline, QStringLiteral("Tagged Greek & Hebrew text not downloaded yet"));
        QCOMPARE(offer->view().body, QStringLiteral("Term Frequency reads the tagged Greek and Hebrew text of John."));
        QTRY_VERIFY_WITH_TIMEOUT(insightsOfferOf(screen->topTermsCard()->card()), 15000);
        QCOMPARE(screen->topTermsCard()->card()->caption(),
                 QStringLiteral("Scored against the whole canon · content words only"));
        QVERIFY(scrollIntoViewOnWindow(window, offer));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-not-downloaded-john-1280x800.png")));

        // "Download" fetches the pack; the cards read again and name what is still missing.
        JOURNEY_CLICK(window, offer->button());
        QTRY_VERIFY_WITH_TIMEOUT(window.services()->assetPackStore().isInstalled(kTaggedCorpusPackId), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(insightsNoteOf(screen->frequencyCard()->card()), kNoJohnOnTheServer, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(insightsNoteOf(screen->topTermsCard()->card()), kNoJohnOnTheServer, 15000);
        QVERIFY(scrollIntoViewOnWindow(window, screen->frequencyCard()));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-after-download-john-1280x800.png")));

        // "Most frequent", where the toggle draws it.
        InsightsToggle *toggle = screen->topTermsCard()->rankToggle();
        QVERIFY(toggle && scrollIntoViewOnWindow(window, toggle));
        const QString frequent = clickDrawnAt(window, toggle, toggle->optionRect(1).center());
        QVERIFY2(frequent.isEmpty(), qPrintable(frequent));
        QTRY_VERIFY(screen->topTermsCard()->rank() == InsightsRank::frequent);
        QTRY_COMPARE(screen->topTermsCard()->card()->caption(),
                     QStringLiteral("Content words only · nouns, verbs, adjectives"));
        QTRY_COMPARE_WITH_TIMEOUT(insightsNoteOf(screen->topTermsCard()->card()), kNoJohnOnTheServer, 15000);
        QVERIFY(journey->saveScreen(QStringLiteral("insights-terms")));
    }
};

LECTORIO_JOURNEY_STAGE("insights-terms", InsightsTermsJourney)
namespace {
const bool kInsightsTermsJourney = registerJourney("insights-terms", {QStringLiteral("insights-terms")});
}
#include "insights_terms_journey_test.moc"
