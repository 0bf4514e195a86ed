/*
 * Checks that telemetry resends run when the connection returns, and not on the first online
 * result. A ScriptedConnectivitySource answers the initial check and then delivers changes by
 * hand, while the flush callbacks append their names to a list that shows what ran and in which
 * order. The watcher is a process-wide singleton and telemetryOnline() a process-wide flag, so
 * each test is followed by a reset.
 */
#include "services/telemetry/telemetry_online_flush.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "support/queued_work.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"

#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QCoro::Task<> noteRun(QStringList *runs, QString name)
{
    runs->append(name);
    co_return;
}

// Leaves its name before throwing, so a test can tell a flush that started and failed from one
// that never ran.
QCoro::Task<> failingFlush(QStringList *runs)
{
    runs->append(QStringLiteral("failing"));
    throw std::runtime_error("send failed");
    co_return;
}

// Each callback copies its name, because it runs long after the loop variable is gone; runs is
// held by pointer and must outlive the watcher's use of it.
QList<TelemetryOnlineFlush::Flush> namedFlushes(QStringList *runs, const QStringList &names)
{
    QList<TelemetryOnlineFlush::Flush> flushes;
    for (const QString &name : names)
        flushes.append([runs, name] { return noteRun(runs, name); });
    return flushes;
}

const QStringList kSix = {"onboarding", "devotional", "feature", "paths", "insights", "bible"};

} // namespace

class TelemetryOnlineFlushTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A second start() does not subscribe again, so without this reset the next test's source
    // would never be listened to.
    void cleanup() { TelemetryOnlineFlush::instance().resetForTesting(); }

    void comingBackOnlineRunsTheResendsOnce()
    {
        ScriptedConnectivitySource source({ConnectionKind::none});
        QStringList runs;
        TelemetryOnlineFlush &watcher = TelemetryOnlineFlush::instance();
        watcher.start(namedFlushes(&runs, kSix), &source);
        // The first result only sets the flag.
        QTRY_COMPARE(source.checks, 1);
        QTRY_VERIFY(!telemetryOnline());
        QVERIFY(runs.isEmpty());

        source.deliver({ConnectionKind::wifi});
        QCOMPARE(runs, kSix);
        QVERIFY(telemetryOnline());
        source.deliver({ConnectionKind::wifi});
        QCOMPARE(runs, kSix);

        source.deliver({ConnectionKind::none, ConnectionKind::none});
        QVERIFY(!telemetryOnline());
        // One usable connection among several is enough to count as online. This is the second
        // return, so the six names have been added twice, giving 12.
        source.deliver({ConnectionKind::mobile, ConnectionKind::none});
        QCOMPARE(runs.size(), 12);
    }

    void firstOnlineResultRunsNothing()
    {
        ScriptedConnectivitySource source({ConnectionKind::wifi});
        QStringList runs;
        TelemetryOnlineFlush::instance().start(namedFlushes(&runs, kSix), &source);
        QTRY_COMPARE(source.checks, 1);
        // Lets work queued by the first check run, so that an empty list means nothing was started
        // and not that it is still waiting.
        drainQueuedWork();
        QVERIFY(runs.isEmpty());
        QVERIFY(telemetryOnline());
        source.deliver({ConnectionKind::ethernet});
        QVERIFY(runs.isEmpty());
    }

    void secondStartReplacesTheListWithoutSubscribingAgain()
    {
        ScriptedConnectivitySource source({ConnectionKind::wifi});
        ScriptedConnectivitySource other({ConnectionKind::wifi});
        QStringList runs;
        TelemetryOnlineFlush &watcher = TelemetryOnlineFlush::instance();
        watcher.start(namedFlushes(&runs, {"first"}), &source);
        watcher.start(namedFlushes(&runs, {"second", "third"}), &other);
        // The first source stays subscribed and is checked once, while the callbacks come from the
        // second call.
        QTRY_COMPARE(source.checks, 1);
        QCOMPARE(other.checks, 0);

        source.deliver({ConnectionKind::none});
        source.deliver({ConnectionKind::wifi});
        QCOMPARE(runs, (QStringList{"second", "third"}));
        // The second source was never subscribed.
        other.deliver({ConnectionKind::none});
        other.deliver({ConnectionKind::wifi});
        QCOMPARE(runs.size(), 2);
    }

    void aFailingResendDoesNotStopTheOthers()
    {
        ScriptedConnectivitySource source({ConnectionKind::wifi});
        QStringList runs;
        QList<TelemetryOnlineFlush::Flush> flushes = namedFlushes(&runs, {"before"});
        flushes.append([&runs] { return failingFlush(&runs); });
        // Having no co_return, this lambda is a plain function that throws at the call, before any
        // task exists. failingFlush throws inside its task, so the two cover both places a failure
        // can come from.
        flushes.append([]() -> QCoro::Task<> { throw std::runtime_error("cannot start"); });
        flushes.append(namedFlushes(&runs, {"after"}));
        TelemetryOnlineFlush::instance().start(flushes, &source);
        // An empty list counts as offline, which makes the next delivery a return online.
        source.deliver({});
        source.deliver({ConnectionKind::other});
        QCOMPARE(runs, (QStringList{"before", "failing", "after"}));
    }

    void aFailedFirstCheckLeavesTheChangesWatched()
    {
        ScriptedConnectivitySource source({ConnectionKind::none});
        source.fails = true;
        QStringList runs;
        TelemetryOnlineFlush::instance().start(namedFlushes(&runs, {"only"}), &source);
        QTRY_COMPARE(source.checks, 1);
        // The failed check leaves the flag at true, even though the source's scripted state is
        // offline.
        QVERIFY(telemetryOnline());
        source.deliver({ConnectionKind::none});
        source.deliver({ConnectionKind::wifi});
        QCOMPARE(runs, QStringList{"only"});
    }
};

LECTORIO_TEST(TelemetryOnlineFlushTest)
#include "telemetry_online_flush_test.moc"
