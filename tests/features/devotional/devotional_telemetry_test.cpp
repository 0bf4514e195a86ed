// The devotional telemetry against the local backend's
// "record_devotional_activity", on clocks the test moves: the quiet send of
// a day's counts, the base step stamp, parking and the resend at start, a
// restart on the same day, the last send of a day after midnight, the cap
// on a kind's time, and the stored day's round trip.

#include "devotional_views_fixture.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "platform/desktop/app_lifecycle.h"
#include "platform/preference_store.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "support/manual_timers.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kFunction = QStringLiteral("record_devotional_activity");
const QString kPending = QStringLiteral("devotional_telemetry_pending_v1");
const QString kDevice = QStringLiteral("device-1");

QCoro::Task<QString> testDeviceId()
{
    co_return QStringLiteral("device-1");
}

// One device: its preferences, the backend (reachable unless `offline`) and
// a recorder that can be started again as a new process would.
class Device {
public:
    Device() { restart(); }

    void restart(DevotionalStreakStore *streak = nullptr)
    {
        telemetry.reset();
        transport = std::make_unique<TelemetrySnapshotTransport>(
            kFunction, kPending, [this]() -> BackendClient * { return offline ? nullptr : backend.client(); });
        DevotionalTelemetry::Options options;
        options.enabled = true;
        options.clock = [this] { return now; };
        options.dwellClock = [this] { return monotonic; };
        options.deviceId = testDeviceId;
        options.streak = streak ? streak : &noStreak;
        options.profile = &noProfile;
        options.plan = &noPlan;
        telemetry = std::make_unique<DevotionalTelemetry>(*transport, std::move(options));
        telemetry->useTimers(timers.factory());
    }

    void flush() { runWithin(telemetry->flush(), 10s); }
    [[nodiscard]] Json sent(const QString &day) const { return backend.functions().latest(kFunction, kDevice, day); }
    [[nodiscard]] int calls() const { return backend.functions().callCount(kFunction); }
    [[nodiscard]] std::optional<Json> parked() const
    {
        const std::optional<QString> text = stores.prefs.store().getString(kPending);
        return text ? std::optional<Json>(Json::parse(text->toStdString())) : std::nullopt;
    }

    mutable TelemetryBackend backend;
    // Its preferences are the process's.
    mutable DevotionalStoreFixture stores;
    DevotionalStreakStore noStreak{stores.keys(), stores.clock()};
    DevotionalProfileStore noProfile{stores.keys(), stores.clock()};
    DevotionalReadingPlanStore noPlan{stores.keys(), stores.clock()};
    ManualTimers timers;
    std::unique_ptr<TelemetrySnapshotTransport> transport;
    std::unique_ptr<DevotionalTelemetry> telemetry;
    QDateTime now = QDateTime(QDate(2026, 6, 15), QTime(9, 30));
    qint64 monotonic = 5000;
    bool offline = false;
};

} // namespace

class DevotionalTelemetryTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aQuietBurstSendsTheDaysCountsOnce()
    {
        Device device;
        device.telemetry->pageOpened();
        device.telemetry->pageOpened();
        device.telemetry->sessionStarted(2);
        device.timers.advance(2999ms);
        drainQueuedWork();
        QCOMPARE(device.calls(), 0);
        device.timers.advance(1ms);
        QTRY_COMPARE(device.calls(), 1);
        QTRY_VERIFY(!device.telemetry->isFlushing());
        const Json payload = device.sent("2026-06-15");
        QCOMPARE(payload, (Json{{"p_device_id", "device-1"},
                                {"p_day", "2026-06-15"},
                                {"p_platform", "windows"},
                                {"p_opens", 2},
                                {"p_sessions_started", 1},
                                {"p_sessions_completed", 0},
                                {"p_quiz_right", 0},
                                {"p_quiz_wrong", 0},
                                {"p_max_level", 2},
                                {"p_streak", 0},
                                {"p_banked", false},
                                {"p_steps_done", 0},
                                {"p_plan_chapters", 0},
                                {"p_plan_books", 0}}));
        QVERIFY(!device.parked());
    }

    void onlyTheScriptureStepCountsAsABaseStepDone_data()
    {
        QTest::addColumn<QString>("doneStep");
        QTest::addColumn<int>("stepsDone");
        QTest::newRow("scripture") << "scripture" << 1;
        QTest::newRow("catechism alone") << "catechism" << 0;
    }
    void onlyTheScriptureStepCountsAsABaseStepDone()
    {
        QFETCH(QString, doneStep);
        QFETCH(int, stepsDone);
        Device device;
        SeededStreak streak(device.now, {14, 15}, {doneStep});
        runToEnd(streak.store->setStepDone(doneStep));
        device.restart(streak.store.get());
        device.telemetry->stepViewed(DevotionalStepKind::scripture);
        device.monotonic += 1500;
        device.telemetry->stepCompleted(DevotionalStepKind::scripture);
        device.telemetry->quizGraded(true);
        device.telemetry->quizGraded(false);
        device.flush();
        const Json payload = device.sent("2026-06-15");
        QCOMPARE(payload.value("p_steps_done", -1), stepsDone);
        QCOMPARE(payload.value("p_streak", -1), 2);
        QCOMPARE(payload.value("p_banked", false), true);
        QCOMPARE(payload.value("p_step_opens", Json()), (Json{{"scripture", 1}}));
        QCOMPARE(payload.value("p_step_done", Json()), (Json{{"scripture", 1}}));
        QCOMPARE(payload.value("p_step_ms", Json()), (Json{{"scripture", 1500}}));
        QCOMPARE(payload.value("p_quiz_right", -1), 1);
        QCOMPARE(payload.value("p_quiz_wrong", -1), 1);
    }

    void aFailedSendIsParkedAndSentAtTheNextStart()
    {
        Device device;
        device.offline = true;
        device.telemetry->pageOpened();
        device.flush();
        QCOMPARE(device.calls(), 0);
        QVERIFY(device.parked());
        QCOMPARE(device.parked()->value("p_opens", -1), 1);
        device.offline = false;
        device.restart();
        runWithin(device.telemetry->flushPendingOnBoot(), 10s);
        QCOMPARE(device.calls(), 1);
        QCOMPARE(device.sent("2026-06-15").value("p_opens", -1), 1);
        QVERIFY(!device.parked());
    }

    void aRestartOnTheSameDaySendsTheDaysTotal()
    {
        Device device;
        device.telemetry->pageOpened();
        device.telemetry->sessionStarted(1);
        device.flush();
        device.restart();
        device.telemetry->pageOpened();
        device.flush();
        const Json payload = device.sent("2026-06-15");
        QCOMPARE(payload.value("p_opens", -1), 2);
        QCOMPARE(payload.value("p_sessions_started", -1), 1);
    }

    void theFirstEventAfterMidnightSendsThePreviousDayOnce()
    {
        Device device;
        device.telemetry->pageOpened();
        device.flush();
        QCOMPARE(device.calls(), 1);
        device.now = QDateTime(QDate(2026, 6, 16), QTime(0, 5));
        device.telemetry->pageOpened();
        device.timers.advance(3000ms);
        QTRY_COMPARE(device.calls(), 3);
        QTRY_VERIFY(!device.telemetry->isFlushing());
        QCOMPARE(device.sent("2026-06-15").value("p_opens", -1), 1);
        QCOMPARE(device.sent("2026-06-16").value("p_opens", -1), 1);
    }

    void aKindsTimeIsCappedAtAnHour()
    {
        Device device;
        device.telemetry->stepViewed(DevotionalStepKind::lexiconQuiz);
        device.monotonic += 5 * 3600000;
        device.telemetry->stepLeft();
        device.flush();
        QCOMPARE(device.sent("2026-06-15").value("p_step_ms", Json()), (Json{{"lexicon_quiz", 3600000}}));
    }

    void leavingTheForegroundBanksTheStepsTimeAndSendsAtOnce()
    {
        Device device;
        device.telemetry->stepViewed(DevotionalStepKind::catechism);
        device.monotonic += 2000;
        device.telemetry->dwell()._onLifecycle(AppLifecycleState::hidden);
        // No quiet interval: the banked time goes out now.
        QTRY_COMPARE(device.calls(), 1);
        QTRY_VERIFY(!device.telemetry->isFlushing());
        QCOMPARE(device.sent("2026-06-15").value("p_step_ms", Json()), (Json{{"catechism", 2000}}));
        // Back in front, the step is timed afresh from then.
        device.monotonic += 60000;
        device.telemetry->dwell()._onLifecycle(AppLifecycleState::resumed);
        device.monotonic += 500;
        // The session's end banks the step and sends at once too.
        device.telemetry->sessionEnded();
        QTRY_COMPARE(device.calls(), 2);
        QTRY_VERIFY(!device.telemetry->isFlushing());
        QCOMPARE(device.sent("2026-06-15").value("p_step_ms", Json()), (Json{{"catechism", 2500}}));
    }

    void theStoredDayRoundTripsAndMalformedOnesAreIgnored()
    {
        DevotionalTelemetryDay day(QStringLiteral("2026-06-15"));
        day.opens = 3;
        day.stepOpens.bump(QStringLiteral("topic_quiz"));
        day.banked = true;
        day.readingMode = QStringLiteral("curated");
        QCOMPARE(DevotionalTelemetryDay::fromJson(day.toJson()), std::optional<DevotionalTelemetryDay>(day));
        QCOMPARE(QString::fromStdString(day.toJson().begin().key()), QStringLiteral("day"));
        QVERIFY(!DevotionalTelemetryDay::fromJson(Json::array()));
        QVERIFY(!DevotionalTelemetryDay::fromJson(Json{{"day", 5}}));
        QVERIFY(!DevotionalTelemetryDay::fromJson(Json{{"day", "2026-06-15"}, {"depth", 3}}));
        const auto lenient = DevotionalTelemetryDay::fromJson(
            Json{{"day", "2026-06-15"}, {"opens", 2.7}, {"banked", "yes"}, {"stepMs", 4}});
        QVERIFY(lenient);
        QCOMPARE(lenient->opens, 2);
        QVERIFY(!lenient->banked);
        QVERIFY(lenient->stepMs.isEmpty());
        QVERIFY(lenient->isEmpty() == false);
        QVERIFY(DevotionalTelemetryDay(QStringLiteral("2026-06-15")).isEmpty());
    }
};

LECTORIO_TEST(DevotionalTelemetryTest)

#include "devotional_telemetry_test.moc"
