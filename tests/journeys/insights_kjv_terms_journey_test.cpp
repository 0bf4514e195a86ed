/*
 * Boots without a backend, opens the insights for John 3 and checks that both term cards fill,
 * name the KJV's numbers as their source and offer nothing to download. The content of each card
 * is awaited before its caption and offers are read, so an unfilled card cannot pass.
 */
#include "journey_boot.h"
#include "journey_insights.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "services/lexicon/function_word_numbers.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// The built-in Greek holds John's words without Strong's numbers: from the
// reader at John 3 the dashboard's term cards count the chapter by the KJV's
// numbers and say so, with no download offered.
class InsightsKjvTermsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void johnThreesTermsAreTheKjvs()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun(JourneyBackend::none);
        QVERIFY(journey);
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Bible")));
        MainWindow &window = journey->window();
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 3, failure);
        QVERIFY2(screen, qPrintable(failure));
        TopTermsCard *top = screen->topTermsCard();
        QTRY_VERIFY_WITH_TIMEOUT(!top->rows().isEmpty(), 20000);
        // A full list is required, not just some rows. This also gives the loop below something to
        // test, since it would pass on an empty list.
        QCOMPARE(top->rows().size(), TopTermsService::kLimit);
        for (const TopTermRow *row : top->rows())
            QVERIFY2(!isFunctionWordNumber(row->term().strong), qPrintable(row->term().strong));
        // The two captions differ in their endings: this card names the New Testament its scores
        // are measured against, while the frequency card says "offline".
        QTRY_COMPARE(top->card()->caption(),
                     QStringLiteral("Counted by the KJV's Strong's numbers · scored against its New Testament"));
        TermFrequencyCard *frequency = screen->frequencyCard();
        QTRY_VERIFY_WITH_TIMEOUT(frequency->chart() && !frequency->chart()->painter().series().isEmpty(), 20000);
        QTRY_COMPARE(frequency->card()->caption(), QStringLiteral("Counted by the KJV's Strong's numbers · offline"));
        // Checked only after both cards have filled, so the absence of an offer describes their
        // finished state.
        QVERIFY(!insightsOfferOf(top->card()) && !insightsOfferOf(frequency->card()));
        QVERIFY(scrollIntoViewOnWindow(window, top));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-john-3-terms-1280x800.png")));
        QVERIFY(journey->saveScreen(QStringLiteral("insights-kjv-terms")));
    }
};

LECTORIO_JOURNEY_STAGE("insights-kjv-terms", InsightsKjvTermsJourney)
namespace {
const bool kInsightsKjvTermsJourney = registerJourney("insights-kjv-terms", {QStringLiteral("insights-kjv-terms")});
}
#include "insights_kjv_terms_journey_test.moc"
