/*
 * Installs tagged Genesis files, serves four editions and opens the insights for Genesis 1, then
 * checks the exact sentence naming the witnesses that are not compared. The tagged files go into
 * the data folder through the boot callback, and the editions are served before the dashboard is
 * opened, so both are in place when the card is read.
 */
#include "journey_boot.h"
#include "journey_insights.h"

#include "features/insights/presentation/widgets/editions_card.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QRegularExpression>

using namespace lectorio;
using namespace lectorio::test;

// Genesis 1's dashboard over the tagged Hebrew Bible: the Editions card compares what the
// Library offers, asks for no data this installation does not include, and says which
// witnesses it leaves out and why.
class InsightsEditionsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEditionsCardSaysWhatItLeavesOut()
    {
        // From here to the end of the test function, a warning with this text fails the test
        // instead of only being logged. It is set before the boot so that startup is covered too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to load asset")));
        std::unique_ptr<Journey> journey = bootOverInstalled([](const QString &dataPath) {
            const QString pack = qEnvironmentVariable("LECTORIO_CONTENT") +
                                 QStringLiteral("/asset-packs/tagged-corpus/assets/tagged_text/");
            installTaggedBooks(
                dataPath, {pack + QStringLiteral("TAHOT_genesis.json"), pack + QStringLiteral("lemma_counts.json")});
        });
        QVERIFY(journey);
        // The Library offers the Hebrew editions and the Targum.
        serveEditions(journey->backend().server(), {"wlc", "miqra", "aleppo", "onkelos"}, QStringLiteral("genesis"));
        MainWindow &window = journey->window();
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("genesis"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        EditionsCard *editions = screen->editionsCard();
        QVERIFY(scrollIntoViewOnWindow(window, editions));
        // The body can be null until the comparison is ready, and the checks below call straight
        // through it, so the wait covers both the body and its rows. If time runs out, the message
        // is the body's own line, or the card's note when there is no body.
        QTRY_VERIFY2_WITH_TIMEOUT(
            editions->editionsBody() && !editions->editionsBody()->matrixRows().isEmpty(),
            qPrintable(editions->editionsBody() ? editions->editionsBody()->line() : insightsNoteOf(editions->card())),
            30000);
        QCOMPARE(editions->editionsBody()->notComparedLine(),
                 QStringLiteral("Not compared here \u2014 the Septuagint: its verse map is not included in this "
                                "installation; the Dead Sea Scrolls: the list of the verses they preserve is not "
                                "included in this installation."));
        QVERIFY(scrollIntoViewOnWindow(window, editions->editionsBody()));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-editions-genesis-1-1280x800.png")));
        QVERIFY(journey->saveScreen(QStringLiteral("insights-editions")));
    }
};

LECTORIO_JOURNEY_STAGE("insights-editions", InsightsEditionsJourney)
namespace {
// The list names the stage declared above, so the two strings have to change together.
const bool kInsightsEditionsJourney = registerJourney("insights-editions", {QStringLiteral("insights-editions")});
}
#include "insights_editions_journey_test.moc"
