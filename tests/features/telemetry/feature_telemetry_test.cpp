/*
 * Tests the feature telemetry recorder over temporary preferences and a test backend, from
 * counting screens to sending, parking and resending daily snapshots. A visit ends the dwell time
 * of the screen before it and counts the new one; a flush hands the day's running totals to the
 * transport, which parks a snapshot that did not get through. The Device helper keeps preferences,
 * backend and clocks across restart(), so a test can replay several runs of the app. Calendar time
 * and dwell time are separate fields, moved by hand.
 */
#include "features/telemetry/application/feature_telemetry.h"
#include "platform/preference_store.h"
#include "services/telemetry/telemetry_online_flush.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "support/lifecycle_window.h"
#include "support/manual_timers.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kFunction = QStringLiteral("record_feature_activity");
const QString kPending = QStringLiteral("feature_telemetry_pending_v1");
const QString kDevice = QStringLiteral("device-1");

QCoro::Task<QString> testDeviceId() { co_return QStringLiteral("device-1"); }

// Starts from an explicit empty object, because a default Json is null and would not compare equal
// to {} when the list is empty.
Json counts(std::initializer_list<std::pair<const char *, qint64>> entries)
{
    Json object = Json::object();
    for (const auto &[key, value] : entries)
        object[key] = value;
    return object;
}

// One device: its preferences, the backend, and a recorder that can be
// started again as a new process would, on a clock the test sets.
class Device {
public:
    // restart() runs in the constructor's body, when all members exist, including _debounce, which
    // is declared last but read by it.
    explicit Device(std::chrono::milliseconds debounce = 50ms) : _debounce(debounce) { restart(); }

    void restart()
    {
        // The recorder goes first because it was built on a reference to the transport that the
        // next statement replaces. Preferences, backend and both clocks stay, so the new recorder
        // finds what the old one stored.
        telemetry.reset();
        transport = std::make_unique<TelemetrySnapshotTransport>(kFunction, kPending,
                                                                 [this] { return backend.client(); });
        FeatureTelemetry::Options options;
        options.enabled = true;
        options.debounce = _debounce;
        // Both clocks read the fields at the moment of the call, so a test moves time by assigning
        // to now or monotonic, without telling the recorder.
        options.clock = [this] { return now; };
        options.dwellClock = [this] { return monotonic; };
        options.deviceId = testDeviceId;
        telemetry = std::make_unique<FeatureTelemetry>(*transport, std::move(options));
    }

    void visit(const QString &location) { telemetry->locationChanged(location); }
    void flush() { runWithin(telemetry->_flush(), 10s); }
    [[nodiscard]] Json sent(const QString &day) const { return backend.functions().latest(kFunction, kDevice, day); }
    [[nodiscard]] int calls() const { return backend.functions().callCount(kFunction); }
    // Tells an absent parked snapshot (nullopt) from a stored one, so a test can check that a
    // successful send removed the key itself.
    [[nodiscard]] std::optional<Json> parked() const
    {
        const std::optional<QString> text = prefs.store().getString(kPending);
        return text ? std::optional<Json>(Json::parse(text->toStdString())) : std::nullopt;
    }
    [[nodiscard]] Json storedDay() const
    {
        // Without a stored day the fallback text "null" parses to a null Json, where an empty text
        // would make the parser throw.
        return Json::parse(prefs.store().getString(FeatureTelemetry::kDayKey).value_or("null").toStdString());
    }

    mutable TempPreferences prefs;
    mutable TelemetryBackend backend;
    // The transport is declared before the recorder and is therefore destroyed after it, which the
    // recorder's reference to it needs.
    std::unique_ptr<TelemetrySnapshotTransport> transport;
    std::unique_ptr<FeatureTelemetry> telemetry;
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
    // An arbitrary start: dwell times are differences between two readings, so 5000 at one visit
    // and 6200 at the next give 1200 ms.
    qint64 monotonic = 5000;

private:
    std::chrono::milliseconds _debounce;
};

} // namespace

class FeatureTelemetryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // The online flag and the online flush belong to the process, not to a Device. Qt Test
        // calls cleanup() after a failed test too, so a test that stopped while offline does not
        // leave the next one offline.
        setTelemetryOnline(true);
        TelemetryOnlineFlush::instance().resetForTesting();
    }

    void quietBurstSendsTheDaysCountersOnce()
    {
        Device device;
        ManualTimers timers;
        device.telemetry->useClocks(timers.factory(), [&device] { return device.monotonic; }, [&device] { return device.now; });
        device.visit("/bible?book=john");
        device.monotonic += 1200;
        device.visit("/topics/grace");
        device.monotonic += 800;
        device.visit("/topics/love");
        // Of the two events the first appears among the opens in the payload and the second leaves
        // no trace there, so an event name has to be one the recorder counts.
        device.telemetry->recordEvent("topic_quiz_done");
        device.telemetry->recordEvent("topic_quiz_start");
        device.monotonic += 300;
        device.visit("/settings");
        // The debounce is 50 ms from the last change: nothing may be sent at 49 ms, and one more
        // millisecond releases the send.
        timers.advance(49ms);
        drainQueuedWork();
        QCOMPARE(device.calls(), 0);
        timers.advance(1ms);
        QTRY_COMPARE(device.calls(), 1);
        // The burst's one flush has ended, and no other send waits.
        QTRY_VERIFY(!device.telemetry->isFlushing());
        QCOMPARE(timers.pending(), 0);
        QCOMPARE(device.calls(), 1);

        const Json payload = device.sent("2026-03-01");
        // The two topic visits give 800 + 300 = 1100 ms under one open. Settings has an open but
        // no time, since it is still in front and its visit has not ended.
        QCOMPARE(payload, (Json{{"p_device_id", "device-1"},
                                {"p_day", "2026-03-01"},
                                {"p_platform", "windows"},
                                {"p_screen_opens", counts({{"bible", 1}, {"settings", 1}, {"topic_detail", 1},
                                                           {"topic_quiz_done", 1}})},
                                {"p_screen_ms", counts({{"bible", 1200}, {"topic_detail", 1100}})}}));
        QVERIFY(!device.parked());
        // The accepted day stays in the preferences with its mark, so that a later run can tell it
        // needs no resend.
        QCOMPARE(device.storedDay().value("sent", false), true);
    }

    void leavingForAScreenWithoutKeyEndsItsTime()
    {
        Device device;
        device.visit("/lexicon/G26");
        device.monotonic += 900;
        device.visit("/welcome");
        QVERIFY(!device.telemetry->currentScreen());
        // These 5000 ms pass with no keyed screen in front and must not be added to lexeme, which
        // stays at 900.
        device.monotonic += 5000;
        device.visit("/welcome?slide=2");
        device.flush();
        QCOMPARE(device.sent("2026-03-01").value("p_screen_ms", Json()), counts({{"lexeme", 900}}));
    }

    void emptyDayLeavesBothMapsOut()
    {
        Device device;
        device.telemetry->recordEvent("quiz_start");
        // quiz_start adds no count, so the day is marked by hand before the flush. The payload
        // then carries its three identifying fields and omits the empty maps altogether.
        device.telemetry->_mark();
        device.flush();
        QCOMPARE(device.sent("2026-03-01"),
                 (Json{{"p_device_id", "device-1"}, {"p_day", "2026-03-01"}, {"p_platform", "windows"}}));
    }

    void failedSendsParkTheLatestAndASuccessClearsIt()
    {
        Device device;
        device.backend.functions().setFailing(kFunction, true);
        device.visit("/bible");
        device.flush();
        device.visit("/settings");
        device.flush();
        // The backend counts failed attempts as calls too. The second failure replaces the first
        // parked snapshot, and nothing is lost by that because a day's snapshot holds its running
        // totals.
        QCOMPARE(device.calls(), 2);
        QCOMPARE(device.parked()->value("p_screen_opens", Json()), counts({{"bible", 1}, {"settings", 1}}));

        device.backend.functions().setFailing(kFunction, false);
        device.visit("/hymns");
        device.flush();
        QVERIFY(!device.parked());
        QCOMPARE(device.sent("2026-03-01").value("p_screen_opens", Json()),
                 counts({{"bible", 1}, {"hymns", 1}, {"settings", 1}}));
    }

    void earlierRunsOfTheDayKeepTheirDwellTime()
    {
        Device device;
        // Written before restart(), because the recorder made by the Device constructor has
        // already started on an empty store.
        device.prefs.store().setString(FeatureTelemetry::kDayKey,
                                       "{\"day\":\"2026-03-01\",\"opens\":{\"bible\":2},"
                                       "\"ms\":{\"bible\":60000,\"hymns\":14399000},\"sent\":true}");
        device.restart();
        device.visit("/bible");
        device.monotonic += 30000;
        device.visit("/hymns");
        device.monotonic += 5000;
        device.visit("/settings");
        device.flush();
        const Json payload = device.sent("2026-03-01");
        QCOMPARE(payload["p_screen_opens"], counts({{"bible", 3}, {"hymns", 1}, {"settings", 1}}));
        // 60,000 ms of the earlier run plus 30,000 ms now; the cap of 4 h holds.
        QCOMPARE(payload["p_screen_ms"], counts({{"bible", 90000}, {"hymns", 14400000}}));

        // A third run absorbs what this one stored, once.
        device.restart();
        device.visit("/bible");
        device.monotonic += 10000;
        device.visit("/settings");
        device.flush();
        // 90,000 ms stored plus 10,000 ms now. Counting the stored part twice would give 190,000
        // here and seven opens instead of four.
        QCOMPARE(device.sent("2026-03-01")["p_screen_ms"]["bible"], 100000);
        QCOMPARE(device.sent("2026-03-01")["p_screen_opens"]["bible"], 4);
    }

    void storedRecordOfAnEarlierDayIsSentOnceUnlessAccepted_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("not yet accepted") << false;
        QTest::newRow("accepted") << true;
    }

    void storedRecordOfAnEarlierDayIsSentOnceUnlessAccepted()
    {
        QFETCH(bool, accepted);
        Device device;
        device.prefs.store().setString(FeatureTelemetry::kDayKey,
                                       QString("{\"day\":\"2026-02-28\",\"opens\":{\"bible\":5},\"ms\":{\"bible\":700}%1}")
                                           .arg(accepted ? ",\"sent\":true" : ""));
        device.restart();
        runWithin(device.telemetry->flushPendingOnBoot(), 10s);
        QCOMPARE(device.calls(), accepted ? 0 : 1);
        if (!accepted)
            QCOMPARE(device.sent("2026-02-28")["p_screen_ms"], counts({{"bible", 700}}));
        QCOMPARE(device.telemetry->today().day, QStringLiteral("2026-03-01"));
        QVERIFY(device.telemetry->today().isEmpty());

        // Once is enough: a new run of the same day finds it accepted.
        device.restart();
        runWithin(device.telemetry->flushPendingOnBoot(), 10s);
        device.visit("/bible");
        device.flush();
        // The boot flush after the second start must add no call in either row. That leaves the
        // one send of the new day, after zero or one for the old day.
        QCOMPARE(device.calls(), accepted ? 1 : 2);
        QCOMPARE(device.sent("2026-03-01")["p_screen_opens"], counts({{"bible", 1}}));
    }

    void offlineAcrossMidnightKeepsBothDays()
    {
        Device device;
        device.now = QDateTime(QDate(2026, 3, 1), QTime(23, 50));
        device.restart();
        setTelemetryOnline(false);
        device.visit("/bible");
        device.monotonic += 60000;
        device.visit("/settings");
        device.flush();
        QCOMPARE(device.parked()->value("p_day", ""), "2026-03-01");

        // Settings stays in front across midnight; the next screen opens the new day.
        device.now = QDateTime(QDate(2026, 3, 2), QTime(0, 10));
        // The visit to settings began on 1 March, so its 30,000 ms are credited to that day
        // although it ends after midnight. The new day starts with the topic page.
        device.monotonic += 30000;
        device.visit("/topics/grace");
        device.monotonic += 45000;
        device.visit("/settings");
        device.flush();
        QCOMPARE(device.calls(), 0);
        // The parked snapshot is still the old day's, now with the settings time in it. The new
        // day waits in the day record, so neither overwrites the other.
        QCOMPARE(device.parked()->value("p_day", ""), "2026-03-01");
        QCOMPARE(device.parked()->value("p_screen_ms", Json()), counts({{"bible", 60000}, {"settings", 30000}}));
        QCOMPARE(device.storedDay()["day"], "2026-03-02");

        // Restarted later that day, still offline; the network returns after the boot's resend.
        device.now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        device.restart();
        runWithin(device.telemetry->flushPendingOnBoot(), 10s);
        QCOMPARE(device.calls(), 0);
        ScriptedConnectivitySource source({ConnectionKind::none});
        FeatureTelemetry *telemetry = device.telemetry.get();
        TelemetryOnlineFlush::instance().start({[telemetry] { return telemetry->flushPendingOnBoot(); }}, &source);
        // Waits for the flush's first look at the source, which reports no connection, so that the
        // wifi delivered next is a real change from offline to online.
        QTRY_COMPARE(source.checks, 1);
        QVERIFY(!telemetryOnline());
        source.deliver({ConnectionKind::wifi});

        QTRY_VERIFY(!device.sent("2026-03-02").is_null());
        QTRY_VERIFY(!device.telemetry->isFlushing());
        QCOMPARE(device.sent("2026-03-01")["p_screen_opens"], counts({{"bible", 1}, {"settings", 1}}));
        QCOMPARE(device.sent("2026-03-01")["p_screen_ms"], counts({{"bible", 60000}, {"settings", 30000}}));
        // Settings was opened again on the second day, so it counts once on both days. Its time is
        // missing here because that visit had not ended before the restart.
        QCOMPARE(device.sent("2026-03-02")["p_screen_opens"], counts({{"settings", 1}, {"topic_detail", 1}}));
        QCOMPARE(device.sent("2026-03-02")["p_screen_ms"], counts({{"topic_detail", 45000}}));
        QVERIFY(!device.parked());
    }

    void minimisingBanksAndFlushesAtOnce()
    {
        LifecycleWindow window;
        QVERIFY(window.open());

        // The debounce of 5 s is longer than the 2 s wait below, so a send seen in that wait comes
        // from minimising and not from the timer.
        Device device(5s);
        device.visit("/journal");
        device.monotonic += 2500;
        QVERIFY(window.minimise());
        QTRY_COMPARE_WITH_TIMEOUT(device.calls(), 1, 2000);
        QTRY_VERIFY(!device.telemetry->isFlushing());
        QCOMPARE(device.sent("2026-03-01")["p_screen_ms"], counts({{"journal", 2500}}));

        // The minute spent minimised must not count: 2500 ms before it and 400 ms after it make
        // 2900 for the journal.
        device.monotonic += 60000;
        QVERIFY(window.restore());
        device.monotonic += 400;
        device.visit("/settings");
        device.flush();
        QCOMPARE(device.sent("2026-03-01")["p_screen_ms"], counts({{"journal", 2900}}));
    }

    void disabledRecorderCountsAndSendsNothing()
    {
        TempPreferences prefs;
        TelemetryBackend backend;
        // Parked before the recorder exists, to show that a disabled one neither sends an older
        // snapshot on boot nor deletes it.
        prefs.store().setString(kPending, "{\"p_device_id\":\"d\",\"p_day\":\"2026-03-01\"}");
        TelemetrySnapshotTransport transport(kFunction, kPending, [&backend] { return backend.client(); });
        FeatureTelemetry::Options options;
        options.enabled = false;
        options.deviceId = testDeviceId;
        FeatureTelemetry telemetry(transport, std::move(options));
        telemetry.locationChanged("/bible");
        telemetry.recordEvent("quiz_done");
        QVERIFY(telemetry.today().isEmpty());
        runWithin(telemetry.flushPendingOnBoot(), 2s);
        QCOMPARE(backend.functions().callCount(kFunction), 0);
        QVERIFY(prefs.store().contains(kPending));
    }

    void dayRecordsReadLeniently()
    {
        const auto read = [](const char *text) { return FeatureTelemetryDay::fromJson(Json::parse(text)); };
        const std::optional<FeatureTelemetryDay> day =
            read("{\"day\":\"2026-03-01\",\"opens\":{\"a\":2.9,\"b\":\"3\"},\"ms\":[1],\"sent\":true}");
        QVERIFY(day);
        QCOMPARE(day->opens, (QMap<QString, qint64>{{"a", 2}}));
        QVERIFY(day->ms.isEmpty());
        QVERIFY(!read("{\"day\":3}"));
        QVERIFY(!read("[]"));
        // The sent mark is written when it is set and left out otherwise, so a record without it
        // reads back as not accepted.
        QCOMPARE(read("{\"day\":\"2026-03-01\"}")->toJson(),
                 (Json{{"day", "2026-03-01"}, {"opens", Json::object()}, {"ms", Json::object()}}));
    }
};

LECTORIO_TEST(FeatureTelemetryTest)
#include "feature_telemetry_test.moc"
