/*
 * Drives bootStep with small coroutine actions that finish in time, outlast a limit or throw, and
 * checks what reaches the diagnostics and the console. A step test builds a BootDeadline and a
 * BootDiagnostics, hands both to bootStep and runs the returned task through runToEnd, whose bool
 * is true when the step succeeded. Flags held in shared pointers show whether an action started,
 * or ended after its step had been given up. The remaining tests call BootFailure, BootDiagnostics
 * and BootDeadline directly, with no step around them.
 */
#include "bootstrap/boot_guard.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Outlasts the step's limit, then ends, so that nothing is left pending at exit.
QCoro::Task<> outlasts(std::chrono::milliseconds delay, std::shared_ptr<bool> ended)
{
    // The flag changes only after the whole delay, so false means the action is still waiting and
    // true means it ran to its end. The task's frame holds its own shared pointer, which keeps the
    // flag alive whichever side finishes first.
    co_await sleepFor(delay);
    *ended = true;
}

QCoro::Task<> endsAfter(std::chrono::milliseconds delay) { co_await sleepFor(delay); }

QCoro::Task<> throwsAtOnce()
{
    throw std::runtime_error("broken at start");
    // Not reached, but a co_ keyword is what makes this function a coroutine. Without one the
    // exception would leave the call itself instead of being stored in the task and rethrown when
    // it is awaited.
    co_return;
}

QCoro::Task<> throwsLater(std::chrono::milliseconds delay)
{
    co_await sleepFor(delay);
    // Raised after a suspension, so the error appears when the event loop resumes the task, long
    // after the call returned.
    throw std::runtime_error("broken later");
}

QCoro::Task<> marksStarted(std::shared_ptr<bool> started)
{
    *started = true;
    co_return;
}

// Holds a value the late action writes once it ends; gone when the owner is.
class Target final : public QObject {
public:
    // Stays 0 until setLate writes 7, which makes the late write visible to the test.
    int value = 0;
};

QCoro::Task<> setLate(QPointer<Target> target, std::chrono::milliseconds delay, std::shared_ptr<bool> ended)
{
    co_await sleepFor(delay);
    // QPointer turns null when the QObject is destroyed, so a late action skips the write instead
    // of using a dead target.
    if (target)
        target->value = 7;
    *ended = true;
    // Thrown after the flag is set but within the same resumption, so once a test polling from the
    // event loop sees the flag, the error has been raised too.
    throw std::runtime_error("late failure is dropped");
}

} // namespace

// Qt Test pairs a slot with the one named the same plus _data: the latter fills the rows, and the
// test then runs once for each row.
class BootGuardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void describeLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line");
        QTest::newRow("threw") << int(BootFailureKind::threw) << "supabase failed: no network";
        QTest::newRow("timedOut") << int(BootFailureKind::timedOut) << "supabase timed out";
        QTest::newRow("skipped") << int(BootFailureKind::skipped) << "supabase skipped (boot budget spent)";
    }
    void describeLines()
    {
        QFETCH(int, kind);
        QFETCH(QString, line);
        const auto k = static_cast<BootFailureKind>(kind);
        std::exception_ptr error;
        // Just the threw row carries an exception, whose text ends the expected line. The other
        // two pass a null pointer, so their lines must come from the kind alone.
        if (k == BootFailureKind::threw)
            error = std::make_exception_ptr(std::runtime_error("no network"));
        QCOMPARE(BootFailure("supabase", k, true, error).describe(), line);
    }

    void recordPrintsWithCriticalMark()
    {
        ConsoleCapture console;
        BootDiagnostics diagnostics;
        diagnostics.record(BootFailure("router", BootFailureKind::timedOut, true));
        diagnostics.record(BootFailure("translation", BootFailureKind::skipped, false));
        QCOMPARE(console.lines(),
                 QStringList({"[boot] CRITICAL router timed out", "[boot] translation skipped (boot budget spent)"}));
        QVERIFY(diagnostics.hasCriticalFailure());
        // The summary joins the descriptions with a line break and leaves out both the [boot]
        // prefix and the CRITICAL mark that the console lines have.
        QCOMPARE(diagnostics.summary(), QStringLiteral("router timed out\ntranslation skipped (boot budget spent)"));
    }

    void emptyDiagnostics()
    {
        BootDiagnostics diagnostics;
        QVERIFY(!diagnostics.hasCriticalFailure());
        QCOMPARE(diagnostics.summary(), QString());
        // A failure that is not critical is recorded without turning hasCriticalFailure on.
        diagnostics.record(BootFailure("hymnPreferences", BootFailureKind::timedOut, false));
        QVERIFY(!diagnostics.hasCriticalFailure());
    }

    void slowTimingsPrinted_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QStringList>("printed");
        // The printed number is cut, not rounded: 812.9 gives 812ms.
        QTest::newRow("812.9") << 812.9 << QStringList{"[boot] x took 812ms"};
        QTest::newRow("500") << 500.0 << QStringList{"[boot] x took 500ms"};
        // The limit for printing is 500 ms, inclusive, and is compared with the unrounded time.
        // Rounding 499.99 first would give 500 and print a line.
        QTest::newRow("499.99") << 499.99 << QStringList{};
        QTest::newRow("499") << 499.0 << QStringList{};
    }
    void slowTimingsPrinted()
    {
        QFETCH(double, ms);
        QFETCH(QStringList, printed);
        ConsoleCapture console;
        BootDiagnostics diagnostics;
        diagnostics.recordTiming("x", BootDuration(ms));
        QCOMPARE(console.lines(), printed);
        // The stored timing keeps its fraction, 812.9 in the first row, and is kept even when it
        // is too short to be printed.
        QCOMPARE(diagnostics.timings().value("x").count(), ms);
    }

    // Timings are keyed by step name, so the second value overwrites the first instead of being
    // added to it: 3 then 9 leaves one entry of 9, not 12.
    void laterTimingReplacesEarlier()
    {
        BootDiagnostics diagnostics;
        diagnostics.recordTiming("bibleIndex", BootDuration(3));
        diagnostics.recordTiming("bibleIndex", BootDuration(9));
        QCOMPARE(diagnostics.timings().size(), 1);
        QCOMPARE(diagnostics.timings().value("bibleIndex").count(), 9.0);
    }

    void deadlineCountsDownToZero()
    {
        BootDeadline deadline(2s);
        QVERIFY(deadline.remaining() <= 2s);
        QVERIFY(deadline.remaining() > 0ms);
        // The comparison needs exactly 0ms, so the remaining time has to stop at zero. A value
        // that went on below zero would fail to match on later polls.
        QTRY_COMPARE_WITH_TIMEOUT(deadline.remaining(), 0ms, 30000);
    }

    void stepInTimeRecordsTiming()
    {
        BootDeadline deadline(25s);
        BootDiagnostics diagnostics;
        QVERIFY(runToEnd(bootStep("translation", [] { return endsAfter(20ms); }, deadline, diagnostics)));
        QVERIFY(diagnostics.failures().isEmpty());
        // The bound lies 5 ms below the 20 ms sleep, which leaves room for a timer that fires
        // slightly early.
        QVERIFY(diagnostics.timings().value("translation").count() >= 15);
    }

    // The action ends well after the budget, so that a slow machine cannot see it end first.
    void remainingBudgetCapsTheLimit()
    {
        // The step may use the smaller of its own limit and what is left of the budget: here 1 s
        // of budget against a 10 s limit, so it is given up after about 1 s while the action needs
        // 4 s.
        BootDeadline deadline(1s);
        BootDiagnostics diagnostics;
        auto ended = std::make_shared<bool>(false);
        QElapsedTimer clock;
        clock.start();
        const bool ok = runToEnd(bootStep(
            "supabase", [ended] { return outlasts(4s, ended); }, deadline, diagnostics,
            {.critical = true, .limit = 10s}));
        const auto waited = clock.elapsed();
        // Given up at the budget's end, not before, and not at the action's end.
        QVERIFY(!ok);
        // 900 ms leaves some slack below the 1 s budget for timer precision, yet still rules out
        // giving up at once.
        QVERIFY2(waited >= 900, qPrintable(QString::number(waited)));
        QVERIFY(!*ended);
        QCOMPARE(diagnostics.failures().size(), 1);
        QCOMPARE(diagnostics.failures().first().kind(), BootFailureKind::timedOut);
        QCOMPARE(diagnostics.failures().first().describe(), QStringLiteral("supabase timed out"));
        QVERIFY(diagnostics.hasCriticalFailure());
        // A step that was given up gets a failure and no timing.
        QVERIFY(!diagnostics.timings().contains("supabase"));
        QTRY_VERIFY_WITH_TIMEOUT(*ended, 30000);
        // The action's own end, some three seconds after the timeout, must not add a second
        // failure for the same step.
        QCOMPARE(diagnostics.failures().size(), 1);
    }

    void ownLimitWhenBudgetIsLarger()
    {
        BootDeadline deadline(25s);
        BootDiagnostics diagnostics;
        auto ended = std::make_shared<bool>(false);
        QElapsedTimer clock;
        clock.start();
        // The 100 ms limit is far below the 25 s budget, so it decides. Critical is not set here,
        // and the check below relies on its default being false.
        QVERIFY(!runToEnd(bootStep(
            "orientation", [ended] { return outlasts(3s, ended); }, deadline, diagnostics, {.limit = 100ms})));
        // Given up at its own limit, long before the action ends.
        QVERIFY2(clock.elapsed() >= 90, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!*ended);
        QCOMPARE(diagnostics.failures().first().kind(), BootFailureKind::timedOut);
        QVERIFY(!diagnostics.hasCriticalFailure());
        QTRY_VERIFY_WITH_TIMEOUT(*ended, 30000);
    }

    void spentBudgetSkipsWithoutStarting_data()
    {
        QTest::addColumn<bool>("critical");
        QTest::newRow("critical") << true;
        QTest::newRow("not critical") << false;
    }
    void spentBudgetSkipsWithoutStarting()
    {
        QFETCH(bool, critical);
        // A zero budget is spent from the start, which makes the skip certain without any waiting.
        BootDeadline deadline(0ms);
        BootDiagnostics diagnostics;
        auto started = std::make_shared<bool>(false);
        QVERIFY(!runToEnd(bootStep(
            "router", [started] { return marksStarted(started); }, deadline, diagnostics, {.critical = critical})));
        // marksStarted sets the flag before any suspension, and a QCoro task starts running when
        // it is called. A flag still false therefore shows that the action was not even invoked.
        QVERIFY(!*started);
        QCOMPARE(diagnostics.failures().size(), 1);
        QCOMPARE(diagnostics.failures().first().kind(), BootFailureKind::skipped);
        QCOMPARE(diagnostics.failures().first().critical(), critical);
        QCOMPARE(diagnostics.failures().first().describe(), QStringLiteral("router skipped (boot budget spent)"));
    }

    // Three places an action can fail: inside the task before it suspends, inside the task after a
    // sleep, and in the call that should have produced the task. The last lambda has no co_
    // keyword, so it is a plain function and throws before a task exists. Each must end as the
    // same kind of failure.
    void errorsAtStartAndLaterAreThrew_data()
    {
        QTest::addColumn<int>("when");
        QTest::addColumn<QString>("line");
        QTest::newRow("before the first pause") << 0 << "studyData failed: broken at start";
        QTest::newRow("after a pause") << 1 << "studyData failed: broken later";
        QTest::newRow("while calling the action") << 2 << "studyData failed: no task";
    }
    void errorsAtStartAndLaterAreThrew()
    {
        QFETCH(int, when);
        QFETCH(QString, line);
        BootDeadline deadline(25s);
        BootDiagnostics diagnostics;
        BootAction action;
        if (when == 0)
            action = [] { return throwsAtOnce(); };
        else if (when == 1)
            action = [] { return throwsLater(10ms); };
        else
            action = []() -> QCoro::Task<> { throw std::runtime_error("no task"); };
        ConsoleCapture console;
        QVERIFY(!runToEnd(bootStep("studyData", action, deadline, diagnostics, {.critical = true, .limit = 20s})));
        QCOMPARE(diagnostics.failures().size(), 1);
        QCOMPARE(diagnostics.failures().first().kind(), BootFailureKind::threw);
        // The original exception stays available beside the text made from it.
        QVERIFY(diagnostics.failures().first().error());
        QCOMPARE(diagnostics.failures().first().describe(), line);
        QCOMPARE(console.lines(), QStringList{"[boot] CRITICAL " + line});
    }

    void lateFinisherTouchesNothingFreed()
    {
        auto ended = std::make_shared<bool>(false);
        auto target = std::make_unique<Target>();
        {
            // Both objects are destroyed at the end of this block, about two seconds before the
            // action finishes. Whatever still runs for the step after that point must not refer to
            // them.
            auto deadline = std::make_unique<BootDeadline>(25s);
            auto diagnostics = std::make_unique<BootDiagnostics>();
            QPointer<Target> guarded(target.get());
            // The lambda captures copies, and setLate takes its parameters by value, so the
            // suspended task owns all it needs once this statement is over.
            QVERIFY(!runToEnd(bootStep(
                "translation", [guarded, ended] { return setLate(guarded, 2s, ended); }, *deadline, *diagnostics,
                {.limit = 20ms})));
            QCOMPARE(diagnostics->failures().size(), 1);
            QVERIFY(!*ended);
        }
        // The deadline and diagnostics are gone; the action still ends, and its error goes nowhere.
        QTRY_VERIFY_WITH_TIMEOUT(*ended, 30000);
        // The target was kept alive on purpose: 7 proves that the late action really passed its
        // write and was not simply cancelled.
        QCOMPARE(target->value, 7);
    }
};

LECTORIO_TEST(BootGuardTest)
#include "boot_guard_test.moc"
