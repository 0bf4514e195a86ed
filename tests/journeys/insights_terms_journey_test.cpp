#include "journey_boot.h"
#include "journey_insights.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kNoTaggedText =
    QStringLiteral("No tagged text for this book — the Greek and Hebrew corpus covers the 66-book canon.");

QString noteOf(InsightsCard *card)
{
    QWidget *body = card ? card->body() : nullptr;
    auto *note = body ? (qobject_cast<InsightsCardNote *>(body) ? qobject_cast<InsightsCardNote *>(body)
                                                                 : body->findChild<InsightsCardNote *>())
                      : nullptr;
    return note ? note->text() : QString();
}

} // namespace

// From the reader at John 3, the insights button opens the dashboard whose term
// cards say that no tagged text is installed; the top terms' rank follows a click.
class InsightsTermsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTermCardsSayWhenNoTaggedTextIsInstalled()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 3, failure);
        QVERIFY2(screen, qPrintable(failure));
        QCOMPARE(journey->location(), QStringLiteral("/insights/john?chapter=3"));
        QTRY_COMPARE_WITH_TIMEOUT(noteOf(screen->frequencyCard()->card()), kNoTaggedText, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(noteOf(screen->topTermsCard()->card()), kNoTaggedText, 15000);
        QCOMPARE(screen->topTermsCard()->card()->caption(),
                 QStringLiteral("Scored against the whole canon · content words only"));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-john-3-no-tagged-text-1280x800.png")));

        // "Most frequent", where the toggle draws it.
        InsightsToggle *toggle = screen->topTermsCard()->rankToggle();
        QVERIFY(toggle && scrollIntoViewOnWindow(window, toggle));
        const QString frequent = clickDrawnAt(window, toggle, toggle->optionRect(1).center());
        QVERIFY2(frequent.isEmpty(), qPrintable(frequent));
        QTRY_VERIFY(screen->topTermsCard()->rank() == InsightsRank::frequent);
        QTRY_COMPARE(screen->topTermsCard()->card()->caption(),
                     QStringLiteral("Content words only · nouns, verbs, adjectives"));
        QTRY_COMPARE_WITH_TIMEOUT(noteOf(screen->topTermsCard()->card()), kNoTaggedText, 15000);
        QVERIFY(journey->saveScreen(QStringLiteral("insights-terms")));
    }
};

LECTORIO_JOURNEY_STAGE("insights-terms", InsightsTermsJourney)
namespace {
const bool kInsightsTermsJourney = registerJourney("insights-terms", {QStringLiteral("insights-terms")});
}
#include "insights_terms_journey_test.moc"
