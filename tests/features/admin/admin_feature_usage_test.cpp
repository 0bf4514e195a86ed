/*
 * Checks how raw usage rows are sorted into screens and events, and how quiz funnels are put
 * together from both. Reports are short JSON literals read through featuresFrom. Rows ending in
 * "_tap" or "_done" become events, the welcome row is dropped, and the screen count is lowered to
 * match. The remaining cases cover tolerant counts, skipped rows, lists of the wrong type and the
 * wording of counts.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_feature_usage.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Turns a missing result into a JsonError so that cases can work on a plain value. The case that
// expects nullopt calls fromJson itself.
FeatureUsage featuresFrom(const QByteArray &text)
{
    const std::optional<FeatureUsage> usage = FeatureUsage::fromJson(json::parse(text));
    if (!usage)
        throw JsonError(QStringLiteral("no feature usage"));
    return *usage;
}

} // namespace

class AdminFeatureUsageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eventsAndTheWelcomeCarouselLeaveTheScreenList()
    {
        // Three rows go in and one screen comes out. The average of 412.6 seconds is cut to 412,
        // and the daily entries that are no proper day do not fail the read.
        const FeatureUsage usage =
            featuresFrom("{\"people\":9,\"devices\":11,\"screenCount\":5,\"days\":6,\"screens\":["
                         "{\"screen\":\"welcome\",\"people\":9},{\"screen\":\"bible\",\"people\":8,\"opens\":30,"
                         "\"avg_seconds\":412.6},{\"screen\":\"lexicon_quiz_tap\",\"people\":3,\"opens\":4}],"
                         "\"daily\":[{\"day\":\"2026-12-28\",\"people\":4},{\"day\":3},7]}");
        QCOMPARE(usage.screens, (QList<ScreenUsage>{
                                    {.screen = QStringLiteral("bible"), .people = 8, .opens = 30, .avgSeconds = 412}}));
        QCOMPARE(usage.events,
                 (QList<ScreenUsage>{{.screen = QStringLiteral("lexicon_quiz_tap"), .people = 3, .opens = 4}}));
        // The report says 5 screens. One welcome row and one event row leave the list, so 5 - 2 =
        // 3 remain.
        QCOMPARE(usage.screenCount, 3);
        QCOMPARE(usage.people, 9);
        QCOMPARE(usage.days, 6);
        QVERIFY(!usage.isEmpty());
        // The feature and the action are joined into the row name "lexicon_quiz_tap". Asking for
        // "done" finds nothing because the report has no such row.
        QCOMPARE(usage.eventFor(QStringLiteral("lexicon_quiz"), QStringLiteral("tap"))->opens, 4);
        QCOMPARE(usage.eventFor(QStringLiteral("lexicon_quiz"), QStringLiteral("done")), std::nullopt);
        // Only "tap" and "done" make event keys.
        QCOMPARE(usage.eventFor(QStringLiteral("lexicon_quiz"), QStringLiteral("swipe")), std::nullopt);
        QCOMPARE(usage.screenFor(QStringLiteral("bible"))->people, 8);
        QCOMPARE(usage.screenFor(QStringLiteral("welcome")), std::nullopt);
    }

    void screenCountStaysWithinItsRange_data()
    {
        // The count is kept as raw JSON text and spliced into the report, so a row can hold a
        // quoted value as well as a number.
        QTest::addColumn<QByteArray>("screenCount");
        QTest::addColumn<qint64>("kept");
        // Three of the four rows in the report are moved out. 1 - 3 would be -2, and the count
        // stops at 0.
        QTest::newRow("fewer than the rows moved out") << QByteArray("1") << qint64(0);
        // Taking 3 from this value would pass the lower end of qint64, so the range has to be
        // applied before the subtraction can overflow.
        QTest::newRow("negative") << QByteArray("-9223372036854775807") << qint64(0);
        // The largest qint64 comes down to the upper bound exactly, with nothing taken off for the
        // three rows moved out.
        QTest::newRow("huge") << QByteArray("9223372036854775807") << qint64(1073741824);
        QTest::newRow("digits in a text") << QByteArray("\"9\"") << qint64(0);
    }

    void screenCountStaysWithinItsRange()
    {
        QFETCH(QByteArray, screenCount);
        QFETCH(qint64, kept);
        const FeatureUsage usage = featuresFrom("{\"screenCount\":" + screenCount +
                                                ",\"screens\":[{\"screen\":\"welcome\"},{\"screen\":\"bible_tap\"},"
                                                "{\"screen\":\"topic_quiz_done\"},{\"screen\":\"bible\"}]}");
        QCOMPARE(usage.screenCount, kept);
    }

    void badRowsAreSkippedAndOddCountsReadZero()
    {
        // An empty name, a missing name, a numeric name and a bare text are skipped. The "topics"
        // row stays because its name is good; its quoted "3" and its true both read 0.
        const FeatureUsage usage =
            featuresFrom("{\"people\":\"3\",\"screens\":[{\"screen\":\"\"},{\"people\":2},{\"screen\":7},\"bible\","
                         "{\"screen\":\"topics\",\"people\":\"3\",\"opens\":true}]}");
        QCOMPARE(usage.people, 0);
        QCOMPARE(usage.screens, (QList<ScreenUsage>{{.screen = QStringLiteral("topics")}}));
        QCOMPARE(FeatureUsage::fromJson(json::parse(QByteArray("[]"))), std::nullopt);
        QVERIFY(featuresFrom("{}").isEmpty());
    }

    void onlyEventsIsEmpty()
    {
        // A report counts as empty when no screens are left, even though the event itself is kept
        // and can be looked up.
        const FeatureUsage usage = featuresFrom("{\"screens\":[{\"screen\":\"topic_quiz_tap\",\"people\":2}]}");
        QVERIFY(usage.isEmpty());
        QCOMPARE(usage.events.size(), 1);
    }

    void listsThatAreNotListsFail()
    {
        // A bad row is skipped, but a whole list of the wrong type fails the read. The JSON text
        // doubles as the message, so a failure shows which input got through.
        for (const char *text : {"{\"screens\":{}}", "{\"daily\":\"today\"}"}) {
            const auto failure = readFailure([&] { (void)FeatureUsage::fromJson(json::parse(QByteArray(text))); });
            QVERIFY2(failure, text);
        }
    }

    void quizFunnels()
    {
        // For one quiz the "_tap" row fills the taps, the plain row the visits with their average
        // time, and the "_done" row the finished rounds. The row order in the report does not
        // matter to the funnel.
        const FeatureUsage usage =
            featuresFrom("{\"screens\":[{\"screen\":\"lexicon_quiz_tap\",\"people\":5,\"opens\":9},"
                         "{\"screen\":\"lexicon_quiz\",\"people\":6,\"opens\":7,\"avg_seconds\":95},"
                         "{\"screen\":\"lexicon_quiz_done\",\"people\":4,\"opens\":5},"
                         "{\"screen\":\"topic_quiz_done\",\"people\":1,\"opens\":1}]}");
        const QList<QuizUsage> quizzes = quizUsageFrom(usage);
        QCOMPARE(quizzes.size(), 3);
        // A quiz without rows still gets its entry with zeros, so the list has the same three
        // quizzes in the same order.
        QCOMPARE(quizzes[0], (QuizUsage{.label = QStringLiteral("Creeds & confessions")}));
        QCOMPARE(quizzes[1], (QuizUsage{.label = QStringLiteral("Greek & Hebrew words"),
                                        .tapPeople = 5,
                                        .taps = 9,
                                        .reachedPeople = 6,
                                        .reachedOpens = 7,
                                        .reachedAvgSeconds = 95,
                                        .finishedPeople = 4,
                                        .rounds = 5}));
        QCOMPARE(quizzes[2], (QuizUsage{.label = QStringLiteral("Topics"), .finishedPeople = 1, .rounds = 1}));
    }

    void countPhrases()
    {
        // Only exactly 1 takes the singular; 0 and -1 both get the plural "s".
        QCOMPARE(_times(1, QStringLiteral("tap")), QStringLiteral("1 tap"));
        QCOMPARE(_times(0, QStringLiteral("tap")), QStringLiteral("0 taps"));
        QCOMPARE(_times(2, QStringLiteral("round")), QStringLiteral("2 rounds"));
        QCOMPARE(_times(-1, QStringLiteral("verse")), QStringLiteral("-1 verses"));
    }
};

LECTORIO_TEST(AdminFeatureUsageTest)
#include "admin_feature_usage_test.moc"
