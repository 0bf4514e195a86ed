/*
 * Tests that KeyedInstalls lets calls with the same key share one running install, fails them at
 * the deadline and frees the key once the install is over. A Signal acts as a gate, so a test
 * decides when an install ends; failureTextOf and runToEnd then drive the returned task to its
 * outcome.
 */
#include "services/library/keyed_installs.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// An install that waits until its gate fires, as one behind a server that
// trickles for ever would.
QCoro::Task<int> gatedInstall(std::shared_ptr<lectorio::detail::Signal> gate, int value)
{
    // The wait notices only a firing that comes after it has begun, so the install has to be
    // started before the gate is fired. The task holds its own shared_ptr, which keeps the gate
    // alive during the wait.
    co_await qCoro(gate.get(), &lectorio::detail::Signal::fired);
    co_return value;
}

QCoro::Task<int> quickInstall(int value) { co_return value; }

} // namespace

class KeyedInstallsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStuckInstallFailsAtItsDeadlineAndARetryStartsAfresh()
    {
        KeyedInstalls<int> installs(5ms);
        auto gate = std::make_shared<lectorio::detail::Signal>();
        int starts = 0;
        auto stuck = [&] {
            ++starts;
            return gatedInstall(gate, 1);
        };
        auto first = installs.run(QStringLiteral("pdh"), stuck);
        // A second call while it runs joins it.
        auto joined = installs.run(QStringLiteral("pdh"), stuck);
        QCOMPARE(starts, 1);
        // The 5 ms deadline is reported in seconds, 5 / 1000 = 0.005, and both waiting callers get
        // the same failure.
        QCOMPARE(failureTextOf(std::move(first)), QStringLiteral("Install did not finish within 0.005 s"));
        QCOMPARE(failureTextOf(std::move(joined)), QStringLiteral("Install did not finish within 0.005 s"));
        QVERIFY(!installs.isRunning(QStringLiteral("pdh")));

        const int retried = runToEnd(installs.run(QStringLiteral("pdh"), [&] {
            ++starts;
            return quickInstall(2);
        }));
        QCOMPARE(retried, 2);
        // Two starts in all: the failed run no longer held the key, so the retry ran its own
        // callable.
        QCOMPARE(starts, 2);
        // The cut-off install ends later; its outcome reaches nobody.
        gate->fire();
        QCoreApplication::processEvents();
        QVERIFY(!installs.isRunning(QStringLiteral("pdh")));
    }

    void anInstallWithinItsDeadlineGivesItsValue()
    {
        KeyedInstalls<int> installs(60s);
        auto gate = std::make_shared<lectorio::detail::Signal>();
        auto pending = installs.run(QStringLiteral("ignatius"), [gate] { return gatedInstall(gate, 7); });
        QVERIFY(installs.isRunning(QStringLiteral("ignatius")));
        gate->fire();
        QCOMPARE(runToEnd(std::move(pending)), 7);
        QVERIFY(!installs.isRunning(QStringLiteral("ignatius")));
    }
};

LECTORIO_TEST(KeyedInstallsTest)
#include "keyed_installs_test.moc"
