/*
 * Tests the five-box schedule for review cards: grading moves a card between boxes and sets its
 * next due day, and isDue compares that day with the local date. The state is also taken through
 * JSON and back, including incomplete and badly typed input. One case needs a different time zone,
 * so this program starts itself again as a child process and compares what the child prints.
 */
#include "features/review/application/leitner.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QDateTime leitnerLocalAt(int year, int month, int day, int hour = 9, int minute = 30)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// Run with TZ=America/New_York: the clocks go forward at 02:00 on 8 March 2026.
const bool kLeitnerDstChild = registerChildMode("leitner-across-clock-change", [](const QStringList &) {
    // The 8th has 23 hours in this zone, so 24 hours after 23:30 on the 7th is already 00:30 on
    // the 9th. Counting hours would give the wrong day; counting calendar days gives the 8th.
    const QDateTime beforeChange = leitnerLocalAt(2026, 3, 7, 23, 30);
    // Box 3 answered right goes to box 4, seven days on: 14 March. The card without a state goes
    // to box 2, one day on.
    const LeitnerState fourth = Leitner::grade(LeitnerState{3, QStringLiteral("2026-03-07"), 1}, true, beforeChange);
    const LeitnerState second = Leitner::grade(std::nullopt, true, beforeChange);
    std::printf("%s %s %d\n", qPrintable(fourth.due), qPrintable(second.due), fourth.box);
    return 0;
});

} // namespace

class LeitnerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gradesByTheFiveBoxes_data()
    {
        QTest::addColumn<int>("priorBox"); // 0 means no prior state
        QTest::addColumn<bool>("hasPrior");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("due");
        // Graded on 4 March, a right answer moves up one box, and the new box sets the wait: 1 day
        // for box 2, 3 for box 3, 7 for box 4 and 14 for box 5. A wrong answer goes to box 1, due
        // the same day. A card without a state counts as box 1, so its first right answer leads to
        // box 2.
        QTest::newRow("first right") << 0 << false << true << 2 << "2026-03-05";
        QTest::newRow("first wrong") << 0 << false << false << 1 << "2026-03-04";
        QTest::newRow("box 2 right") << 2 << true << true << 3 << "2026-03-07";
        QTest::newRow("box 3 right") << 3 << true << true << 4 << "2026-03-11";
        QTest::newRow("box 5 wrong") << 5 << true << false << 1 << "2026-03-04";
        QTest::newRow("box 5 right stays") << 5 << true << true << 5 << "2026-03-18";
        // Stored boxes outside 1 to 5 must still give a valid one: 7 ends at 5, and 0 and -3 both
        // end at 1.
        QTest::newRow("stored box 7 right") << 7 << true << true << 5 << "2026-03-18";
        QTest::newRow("stored box 0 right") << 0 << true << true << 1 << "2026-03-04";
        QTest::newRow("stored box -3 right") << -3 << true << true << 1 << "2026-03-04";
    }
    void gradesByTheFiveBoxes()
    {
        QFETCH(int, priorBox);
        QFETCH(bool, hasPrior);
        QFETCH(bool, correct);
        QFETCH(int, box);
        QFETCH(QString, due);
        const QDateTime now = leitnerLocalAt(2026, 3, 4);
        // The old due day and g are values that would stand out if they leaked into the result,
        // which has to follow from the box, the answer and the time alone.
        const std::optional<LeitnerState> prior =
                hasPrior ? std::optional(LeitnerState{priorBox, QStringLiteral("2026-01-01"), 5}) : std::nullopt;
        const LeitnerState next = Leitner::grade(prior, correct, now);
        QCOMPARE(next.box, box);
        QCOMPARE(next.due, due);
        // g is the moment of grading in milliseconds since the epoch, replacing the earlier value.
        QCOMPARE(next.g, now.toMSecsSinceEpoch());
        // A wrong answer leaves the card due at once, the same day.
        if (!correct)
            QVERIFY(Leitner::isDue(next, now));
        else if (box >= 2)
            QVERIFY(!Leitner::isDue(next, now));
    }

    void dueByTheDayKey_data()
    {
        QTest::addColumn<bool>("hasState");
        QTest::addColumn<QString>("due");
        QTest::addColumn<bool>("isDue");
        QTest::newRow("due today") << true << "2026-03-05" << true;
        QTest::newRow("due tomorrow") << true << "2026-03-06" << false;
        QTest::newRow("overdue") << true << "2025-12-31" << true;
        // A card without a due day, or without any state, counts as due, so it cannot drop out of
        // review.
        QTest::newRow("no due day") << true << "" << true;
        QTest::newRow("no state") << false << "" << true;
    }
    void dueByTheDayKey()
    {
        QFETCH(bool, hasState);
        QFETCH(QString, due);
        QFETCH(bool, isDue);
        const std::optional<LeitnerState> state = hasState ? std::optional(LeitnerState{3, due, 1}) : std::nullopt;
        // Asked at the last and the first minute of the day, the answer must be the same: the time
        // of day plays no part.
        QCOMPARE(Leitner::isDue(state, leitnerLocalAt(2026, 3, 5, 23, 59)), isDue);
        QCOMPARE(Leitner::isDue(state, leitnerLocalAt(2026, 3, 5, 0, 0)), isDue);
    }

    // Calendar days: a week's box stays a week over the spring clock change.
    void aClockChangeKeepsCalendarDays()
    {
        // The zone is set in the child's environment alone, so the other tests keep the zone of
        // this process.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TZ"), QStringLiteral("America/New_York"));
        child.setProcessEnvironment(env);
        // The name must be the one given to registerChildMode above, or the child would not run
        // that code.
        child.start(QCoreApplication::applicationFilePath(), {"--child", "leitner-across-clock-change"});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        // Due day of the fourth box, due day of the second box, then the number of the fourth;
        // trimming drops the newline.
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), QStringLiteral("2026-03-14 2026-03-08 4"));
    }

    void stateJsonRoundTripsAndReadsLeniently_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("due");
        QTest::addColumn<qint64>("g");
        QTest::newRow("whole") << "{\"box\":3,\"due\":\"2026-03-07\",\"g\":1772616600000}" << true << 3 << "2026-03-07"
                               << qint64(1772616600000);
        // Absent and null keys read alike: box 1, no due day and g 0.
        QTest::newRow("absent keys take defaults") << "{}" << true << 1 << "" << qint64(0);
        QTest::newRow("nulls take defaults") << "{\"box\":null,\"due\":null,\"g\":null}" << true << 1 << "" << qint64(0);
        QTest::newRow("reals are truncated") << "{\"box\":4.9,\"g\":12.7}" << true << 4 << "" << qint64(12);
        // A value of the wrong type makes the whole state unreadable instead of falling back to a
        // default, unlike a missing or null one.
        QTest::newRow("box as text") << "{\"box\":\"x\"}" << false << 0 << "" << qint64(0);
        QTest::newRow("g as text") << "{\"g\":\"1\"}" << false << 0 << "" << qint64(0);
        QTest::newRow("due as a number") << "{\"due\":20260307}" << false << 0 << "" << qint64(0);
        QTest::newRow("not an object") << "[1]" << false << 0 << "" << qint64(0);
    }
    void stateJsonRoundTripsAndReadsLeniently()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        const auto state = LeitnerState::fromJson(json::parse(text));
        QCOMPARE(state.has_value(), readable);
        // For unreadable text there is no state to dereference, and the other columns of the row
        // are placeholders.
        if (!readable)
            return;
        QFETCH(int, box);
        QFETCH(QString, due);
        QFETCH(qint64, g);
        QCOMPARE(*state, (LeitnerState{box, due, g}));
        // What was read must survive writing and reading again, also for rows where g is 0 and
        // toJson() leaves the key out.
        QCOMPARE(LeitnerState::fromJson(state->toJson()), state);
    }

    void gIsWrittenOnlyWhenSet()
    {
        // Leaving out g when it is 0 loses nothing, because a missing g is read back as 0.
        QCOMPARE(json::dump(LeitnerState{2, QStringLiteral("2026-03-05"), 0}.toJson()), QStringLiteral("{\"box\":2,\"due\":\"2026-03-05\"}"));
        QCOMPARE(json::dump(LeitnerState{2, QStringLiteral("2026-03-05"), 7}.toJson()),
                 QStringLiteral("{\"box\":2,\"due\":\"2026-03-05\",\"g\":7}"));
    }
};

LECTORIO_TEST(LeitnerTest)
#include "leitner_test.moc"
