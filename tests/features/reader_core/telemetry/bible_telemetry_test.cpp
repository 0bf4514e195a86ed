/*
 * Runs BibleTelemetry on a test backend with clocks and preferences the tests control, and checks
 * what is sent and what stays stored. Counts gather in a record for the day, saved under kDayKey;
 * a flush sends that day's totals so far, not the change since the last send, through the snapshot
 * transport. A payload that fails can be parked in a single pending slot, which later flushes and
 * flushPendingOnBoot try to empty. ReaderDevice holds all of this, and its restart() replaces the
 * service and transport while preferences, backend and clocks carry on.
 */
#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/reader_core/application/telemetry/bible_word_sheet_count.h"
#include "features/reader_core/application/telemetry/drawer_panel_telemetry.h"
#include "platform/preference_store.h"
#include "services/session/device_registration_service.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QFloat16>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kBibleFunction = QStringLiteral("record_bible_activity");
const QString kBiblePending = QStringLiteral("bible_telemetry_pending_v1");
const QString kBibleDevice = QStringLiteral("device-1");

// Holds every device-id request, and so the flush that made it, until opened.
struct DeviceIdGate {
    bool closed = false;
    lectorio::detail::Signal opened;
    void open()
    {
        // Cleared before the signal fires, so a flush that resumes and asks for the id again
        // passes straight through instead of waiting for a second opening.
        closed = false;
        opened.fire();
    }
};

// A waiting task keeps only the pointer, so the gate has to outlive it. With the gate open the id
// is returned without suspending.
QCoro::Task<QString> gatedDeviceId(DeviceIdGate *gate)
{
    if (gate->closed)
        co_await qCoro(&gate->opened, &lectorio::detail::Signal::fired);
    co_return QStringLiteral("device-1");
}

Json bibleCounts(std::initializer_list<std::pair<const char *, qint64>> entries)
{
    Json object = Json::object();
    for (const auto &[key, value] : entries)
        object[key] = value;
    return object;
}

// Returns the keys in iteration order, so a test can check the order of the names apart from their
// values.
QStringList jsonKeys(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// One device's preferences and backend, and a service that can be started
// again as a new process would, on clocks the test moves.
class ReaderDevice {
public:
    ReaderDevice() { restart(); }

    void restart()
    {
        // The service was built on *transport, so it has to go before the transport is replaced.
        // The members are declared in the order that gives the same sequence on destruction.
        telemetry.reset();
        transport = std::make_unique<TelemetrySnapshotTransport>(kBibleFunction, kBiblePending,
                                                                 [this] { return backend.client(); });
        BibleTelemetry::Options options;
        options.enabled = true;
        // The clock lambdas read the fields when called, so a test that changes now or monotonic
        // is seen by the running service without a restart.
        options.clock = [this] { return now; };
        options.dwellClock = [this] { return monotonic; };
        options.deviceId = [this] { return gatedDeviceId(&gate); };
        telemetry = std::make_unique<BibleTelemetry>(*transport, std::move(options));
    }

    // Waits until the flush has ended, sends included. settle() is for flushes the service started
    // itself, for which a test holds no task.
    void flush() { runWithin(telemetry->_flush(), 10s); }
    void settle() { QTRY_VERIFY(!telemetry->isFlushing()); }
    // The newest snapshot accepted for this device and day; null when the day was never sent.
    [[nodiscard]] Json sent(const QString &day) const { return backend.functions().latest(kBibleFunction, kBibleDevice, day); }
    [[nodiscard]] int calls() const { return backend.functions().callCount(kBibleFunction); }
    // Reads the pending slot straight from the preferences; nullopt means that nothing is parked.
    [[nodiscard]] std::optional<Json> parked() const
    {
        const std::optional<QString> text = prefs.store().getString(kBiblePending);
        return text ? std::optional<Json>(Json::parse(text->toStdString())) : std::nullopt;
    }
    // Fills the slot by hand with a payload for the given day, as if an earlier process had failed
    // to send it.
    void park(const char *day, qint64 opens)
    {
        const Json payload{{"p_device_id", "device-1"}, {"p_day", day}, {"p_platform", "windows"}, {"p_opens", opens}};
        prefs.store().setString(kBiblePending, QString::fromStdString(payload.dump()));
    }
    void failing(bool fail) { backend.functions().setFailing(kBibleFunction, fail); }
    [[nodiscard]] Json storedDay() const
    {
        // A missing record parses as JSON null, where an empty text would be a parse error.
        return Json::parse(prefs.store().getString(BibleTelemetry::kDayKey).value_or("null").toStdString());
    }

    // Mutable so that the const helpers above get non-const access to the store and the backend.
    mutable TempPreferences prefs;
    mutable TelemetryBackend backend;
    DeviceIdGate gate;
    std::unique_ptr<TelemetrySnapshotTransport> transport;
    std::unique_ptr<BibleTelemetry> telemetry;
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
    // Measures panel time in milliseconds, while now decides which day a count belongs to. They
    // move separately, so a test must advance both when real time would.
    qint64 monotonic = 5000;
};

} // namespace

class BibleTelemetryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function, even a failed one, so the next one starts
    // online.
    void cleanup() { setTelemetryOnline(true); }

    void pageOpeningsAloneSendFourKeysInOrder()
    {
        ReaderDevice device;
        device.telemetry->pageOpened();
        device.telemetry->pageOpened();
        device.flush();
        const Json payload = device.sent("2026-03-01");
        // Maps without entries are left out of the payload, while the stored record below keeps
        // them as empty objects.
        QCOMPARE(jsonKeys(payload), (QStringList{"p_device_id", "p_day", "p_platform", "p_opens"}));
        QCOMPARE(payload, (Json{{"p_device_id", "device-1"}, {"p_day", "2026-03-01"}, {"p_platform", "windows"},
                                {"p_opens", 2}}));
        QCOMPARE(device.storedDay(),
                 (Json{{"day", "2026-03-01"}, {"opens", 2}, {"sheets", Json::object()}, {"panels", Json::object()},
                       {"ms", Json::object()}, {"actions", Json::object()}}));
    }

    void everyMapGoesOutInTheOrderItsNamesCame()
    {
        ReaderDevice device;
        device.telemetry->action("share");
        device.telemetry->action("copy");
        // Raises the count of a name already present, which must keep its first place in the
        // order.
        device.telemetry->action("share");
        device.telemetry->sheetOpened("verse");
        QObject sheet;
        device.telemetry->panelShown(&sheet, "notes");
        device.monotonic += 700;
        // Switching panels under one owner closes the notes at 700 ms and starts the commentaries
        // at 0.
        device.telemetry->panelShown(&sheet, "commentaries");
        device.monotonic += 300;
        // The commentaries are still open here: the flush has to include the 300 ms running so far
        // without waiting for a hide.
        device.flush();
        const Json payload = device.sent("2026-03-01");
        QCOMPARE(jsonKeys(payload), (QStringList{"p_device_id", "p_day", "p_platform", "p_opens", "p_sheet_opens",
                                               "p_panel_opens", "p_panel_ms", "p_actions"}));
        QCOMPARE(jsonKeys(payload["p_actions"]), (QStringList{"share", "copy"}));
        QCOMPARE(payload["p_actions"], bibleCounts({{"share", 2}, {"copy", 1}}));
        QCOMPARE(payload["p_sheet_opens"], bibleCounts({{"verse", 1}}));
        QCOMPARE(jsonKeys(payload["p_panel_opens"]), (QStringList{"notes", "commentaries"}));
        QCOMPARE(payload["p_panel_ms"], bibleCounts({{"commentaries", 300}, {"notes", 700}}));
    }

    void eachCountPushesTheSendFiveSecondsOn()
    {
        ReaderDevice device;
        ManualTimers timers;
        // The timers move only through advance(), so the scheduled send cannot go off during the
        // test and the remaining time is exact.
        device.telemetry->useTimers(timers.factory());
        QVERIFY(!device.telemetry->scheduledSendIn());
        device.telemetry->action("copy");
        QCOMPARE(device.telemetry->scheduledSendIn(), std::optional(5000ms));
        timers.advance(300ms);
        QCOMPARE(device.telemetry->scheduledSendIn(), std::optional(4700ms));
        // With 4700 ms left, a new count starts the full 5000 again instead of keeping the earlier
        // deadline.
        device.telemetry->action("share");
        QCOMPARE(device.telemetry->scheduledSendIn(), std::optional(5000ms));
        QCOMPARE(device.calls(), 0);
    }

    void aCountDuringTheFlushMakesItLoopOnce()
    {
        ReaderDevice device;
        device.gate.closed = true;
        device.telemetry->action("copy");
        // Started but not waited for: it stops at the closed gate, which keeps isFlushing() true
        // while the test goes on.
        QCoro::Task<> flush = device.telemetry->_flush();
        QVERIFY(device.telemetry->isFlushing());
        // A second flush while one runs does nothing of its own.
        runWithin(device.telemetry->_flush(), 1s);
        // The first payload holds copy alone, so its counts were taken before the wait for the id.
        // The new count sends the running flush round again, with the totals of both: copy 1 and
        // share 1.
        device.telemetry->action("share");
        device.gate.open();
        runWithin(std::move(flush), 10s);
        QCOMPARE(device.calls(), 2);
        const QList<Json> accepted = device.backend.functions().accepted(kBibleFunction);
        QCOMPARE(accepted.at(0)["p_actions"], bibleCounts({{"copy", 1}}));
        QCOMPARE(accepted.at(1)["p_actions"], bibleCounts({{"copy", 1}, {"share", 1}}));
        QVERIFY(!device.telemetry->isFlushing());
    }

    void aRestartOfTheSameDayContinuesTheStoredCounts()
    {
        ReaderDevice device;
        QObject sheet;
        device.telemetry->pageOpened();
        device.telemetry->panelShown(&sheet, "notes");
        // The panel is never hidden in this run, so the flush below is what carries its 60000 ms
        // into the stored record.
        device.monotonic += 60000;
        device.telemetry->action("copy");
        device.flush();

        // Only the wall clock moves, so the hour between the two runs adds no panel time.
        device.now = device.now.addSecs(3600);
        device.restart();
        device.telemetry->pageOpened();
        device.telemetry->panelShown(&sheet, "notes");
        // The new run measures 30000 ms of its own and adds the 60000 it read back, giving 90000;
        // the openings add up in the same way, 1 + 1 = 2.
        device.monotonic += 30000;
        device.telemetry->panelHidden(&sheet);
        device.flush();
        const Json payload = device.sent("2026-03-01");
        QCOMPARE(payload["p_opens"], 2);
        QCOMPARE(payload["p_panel_opens"], bibleCounts({{"notes", 2}}));
        QCOMPARE(payload["p_panel_ms"], bibleCounts({{"notes", 90000}}));
        QCOMPARE(payload["p_actions"], bibleCounts({{"copy", 1}}));

        // The earlier time is counted once, however often this run flushes.
        device.telemetry->action("share");
        device.flush();
        QCOMPARE(device.sent("2026-03-01")["p_panel_ms"], bibleCounts({{"notes", 90000}}));
    }

    void aStoredRecordOfYesterdayIsNeitherMergedNorSent()
    {
        ReaderDevice device;
        device.prefs.store().setString(BibleTelemetry::kDayKey,
                                       "{\"day\":\"2026-02-28\",\"opens\":7,\"ms\":{\"notes\":500}}");
        device.restart();
        // Nothing is parked, and the boot flush does not take the stored record of the 28th for a
        // pending one: the single call counted below is today's.
        runWithin(device.telemetry->flushPendingOnBoot(), 10s);
        device.telemetry->pageOpened();
        device.flush();
        QCOMPARE(device.calls(), 1);
        QVERIFY(device.sent("2026-02-28").is_null());
        QCOMPARE(device.sent("2026-03-01")["p_opens"], 1);
    }

    void dwellIsCappedAtFourHoursAKey()
    {
        ReaderDevice device;
        // 14000000 stored plus the 600000 measured below makes 14600000, which is cut to 14400000,
        // four hours in milliseconds. So the cap covers stored and new time together.
        device.prefs.store().setString(BibleTelemetry::kDayKey,
                                       "{\"day\":\"2026-03-01\",\"ms\":{\"notes\":14000000}}");
        device.restart();
        QObject sheet;
        device.telemetry->panelShown(&sheet, "interlinear");
        // Five hours are 18000000 ms, also cut to 14400000. The limit holds for each key by
        // itself, so the two together may exceed it.
        device.monotonic += 5 * 3600 * 1000;
        device.telemetry->panelShown(&sheet, "notes");
        device.monotonic += 600000;
        device.flush();
        QCOMPARE(device.sent("2026-03-01")["p_panel_ms"], bibleCounts({{"notes", 14400000}, {"interlinear", 14400000}}));
    }

    void aPanelOpenAcrossMidnightSplitsItsTime()
    {
        ReaderDevice device;
        device.now = QDateTime(QDate(2026, 3, 1), QTime(23, 59));
        device.restart();
        // Written after the service was built, so the 3 openings expected below show that the
        // record is read later than construction.
        device.prefs.store().setString(BibleTelemetry::kDayKey, "{\"day\":\"2026-03-01\",\"opens\":3}");
        QObject sheet;
        device.telemetry->panelShown(&sheet, "hymns");
        // Matches the wall clock, which goes from 23:59:00 to 00:00:30.
        device.monotonic += 90000;
        device.now = QDateTime(QDate(2026, 3, 2), QTime(0, 0, 30));
        // The first count after midnight closes the old day. The panel's whole 90000 ms go to that
        // day, including the 30 seconds past midnight, because the time is split at this call and
        // not at midnight itself.
        device.telemetry->action("copy");
        // The change of day starts a flush of its own; it has to end before the test goes on.
        device.settle();
        device.monotonic += 40000;
        device.telemetry->panelHidden(&sheet);
        device.flush();

        // The old day went once, after the stored record was read into it.
        const QList<Json> accepted = device.backend.functions().accepted(kBibleFunction);
        QCOMPARE(std::count_if(accepted.cbegin(), accepted.cend(),
                               [](const Json &call) { return call["p_day"] == "2026-03-01"; }),
                 1);
        const Json old = device.sent("2026-03-01");
        QCOMPARE(old["p_opens"], 3);
        QCOMPARE(old["p_panel_opens"], bibleCounts({{"hymns", 1}}));
        QCOMPARE(old["p_panel_ms"], bibleCounts({{"hymns", 90000}}));
        QVERIFY(!old.contains("p_actions"));
        const Json today = device.sent("2026-03-02");
        QCOMPARE(today["p_panel_ms"], bibleCounts({{"hymns", 40000}}));
        QCOMPARE(today["p_actions"], bibleCounts({{"copy", 1}}));
        // The panel stayed open across the change, so the new day gets its 40000 ms but no second
        // opening.
        QVERIFY(!today.contains("p_panel_opens"));
    }

    void leavingThePageFlushesAtOnce()
    {
        ReaderDevice device;
        QObject sheet;
        device.telemetry->pageOpened();
        device.telemetry->panelShown(&sheet, "notes");
        device.monotonic += 1200;
        // Ends the open panel at 1200 ms, drops the five-second timer and starts a flush, so the
        // last counts do not depend on a timer after the page is gone.
        device.telemetry->pageLeft();
        QVERIFY(!device.telemetry->scheduledSendIn());
        QTRY_COMPARE(device.calls(), 1);
        device.settle();
        QCOMPARE(device.sent("2026-03-01")["p_panel_ms"], bibleCounts({{"notes", 1200}}));
        QVERIFY(!device.telemetry->currentPanel());
    }

    void panelsCountOneShowPerOwnerAndKey()
    {
        ReaderDevice device;
        QObject sheet;
        QObject stale;
        // Replaced with no time passed: word_study counts as opened, but a duration of zero leaves
        // no entry among the times.
        device.telemetry->panelShown(&stale, "word_study");
        device.telemetry->panelShown(&sheet, "range_notes");
        // The same owner and key again is neither a new opening nor a restart of the clock: 500 +
        // 500 ms make the 1000 expected below.
        device.telemetry->panelShown(&sheet, "range_notes");
        device.monotonic += 500;
        // The sheet took over: the old owner's hide changes nothing.
        device.telemetry->panelHidden(&stale);
        QCOMPARE(device.telemetry->currentPanel(), QStringLiteral("range_notes"));
        device.monotonic += 500;
        device.telemetry->panelShown(&sheet, "range_topics");
        device.monotonic += 250;
        device.telemetry->panelHidden(&sheet);
        // No panel is shown any more, so these 9000 ms must not appear in any entry.
        device.monotonic += 9000;
        device.flush();
        const Json payload = device.sent("2026-03-01");
        QCOMPARE(payload["p_panel_opens"], bibleCounts({{"word_study", 1}, {"range_notes", 1}, {"range_topics", 1}}));
        QCOMPARE(payload["p_panel_ms"], bibleCounts({{"range_notes", 1000}, {"range_topics", 250}}));
    }

    void aSheetReportsItsTabsAndHidesWhenItGoes()
    {
        ReaderDevice device;
        auto *sheet = new QObject;
        auto *panel = new DrawerPanelTelemetry(sheet, device.telemetry.get());
        panel->showPanel("commentaries");
        device.monotonic += 400;
        panel->showPanel("creeds");
        device.monotonic += 100;
        // No hide is called: the end of the sheet itself must close the creeds panel at 100 ms,
        // and the 5000 ms that follow belong to nobody.
        delete sheet;
        QVERIFY(!device.telemetry->currentPanel());
        device.monotonic += 5000;
        device.flush();
        QCOMPARE(device.sent("2026-03-01")["p_panel_ms"], bibleCounts({{"commentaries", 400}, {"creeds", 100}}));
    }

    // The pending slot across days: an earlier day is never replaced or lost
    // by a later one.
    void parkedDaysWaitTheirTurn_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("earlier day resent first") << "resent";
        QTest::newRow("earlier day stays when its resend fails") << "resend fails";
        QTest::newRow("today fails while an earlier day is parked") << "today fails";
        QTest::newRow("failed rollover send is parked") << "rollover";
    }

    // One body serves all four rows. The rollover row starts with an empty slot and returns early;
    // the other three start with the 28th parked and part ways after their first flush.
    void parkedDaysWaitTheirTurn()
    {
        QFETCH(QString, scenario);
        ReaderDevice device;
        if (scenario == "rollover") {
            device.telemetry->pageOpened();
            device.flush();
            // The opening is already sent; only the copy below is still waiting when the day
            // changes.
            device.failing(true);
            device.telemetry->action("copy");
            device.now = device.now.addDays(1);
            // The first count of the new day makes the service send the old one. That send fails,
            // so the old day's payload goes into the free slot.
            device.telemetry->pageOpened();
            device.settle();
            QCOMPARE(device.parked()->value("p_day", ""), "2026-03-01");
            QCOMPARE(device.parked()->value("p_actions", Json()), bibleCounts({{"copy", 1}}));
            // Back online: the parked day goes first, then today's bibleCounts that waited.
            device.failing(false);
            // Sends more than the slot: today's opening, which failed to go out or was still
            // waiting, is delivered in the same run.
            runWithin(device.telemetry->flushPendingOnBoot(), 10s);
            QVERIFY(!device.parked());
            QCOMPARE(device.sent("2026-03-01")["p_actions"], bibleCounts({{"copy", 1}}));
            QCOMPARE(device.sent("2026-03-02")["p_opens"], 1);
            return;
        }
        device.park("2026-02-28", 4);
        device.restart();
        // Set before the first count, so both the parked day and today are refused.
        if (scenario != "resent")
            device.failing(true);
        device.telemetry->pageOpened();
        device.flush();
        if (scenario == "resent") {
            const QList<Json> accepted = device.backend.functions().accepted(kBibleFunction);
            QCOMPARE(accepted.size(), 2);
            QCOMPARE(accepted.at(0)["p_day"], "2026-02-28");
            QCOMPARE(accepted.at(1)["p_day"], "2026-03-01");
            QVERIFY(!device.parked());
            return;
        }
        // Both sends failed; the earlier day keeps the slot, today waits in its record.
        QCOMPARE(device.calls(), 2);
        // There is one slot, so today's failed payload must not overwrite the 28th, whose counts
        // are stored nowhere else in this setup. Today loses nothing, because its totals stay
        // under kDayKey.
        QCOMPARE(device.parked()->value("p_day", ""), "2026-02-28");
        QCOMPARE(device.storedDay()["day"], "2026-03-01");
        if (scenario == "today fails") {
            // Back online, today's next flush takes the earlier day out first.
            device.failing(false);
            // An ordinary flush empties the slot too, so a running app need not wait for its next
            // start.
            device.telemetry->action("copy");
            device.flush();
            QVERIFY(!device.parked());
            QCOMPARE(device.sent("2026-02-28")["p_opens"], 4);
            QCOMPARE(device.sent("2026-03-01")["p_actions"], bibleCounts({{"copy", 1}}));
            return;
        }
        // The next morning a new process finds the earlier day parked and today's unsent.
        device.failing(false);
        // The wall clock now says 2026-03-02, so the boot flush has two earlier days to deliver:
        // the 28th from the slot and the 1st from the stored record.
        device.now = device.now.addDays(1);
        device.restart();
        runWithin(device.telemetry->flushPendingOnBoot(), 10s);
        QVERIFY(!device.parked());
        QCOMPARE(device.sent("2026-02-28")["p_opens"], 4);
        QCOMPARE(device.sent("2026-03-01")["p_opens"], 1);
    }

    void wordSheetOpeningsAreNamedBySelection_data()
    {
        QTest::addColumn<QList<SelectedReaderWord>>("selections");
        QTest::addColumn<bool>("surfaceWasOpen");
        QTest::addColumn<QString>("counted");
        const SelectedReaderWord god{"genesis", 1, 1, "God", 6};
        const SelectedReaderWord the{"genesis", 1, 1, "the", 2};
        // In verse 2, unlike the two words above: the last row needs selections from different
        // verses to be counted as a range.
        const SelectedReaderWord earth{"genesis", 1, 2, "earth", 2};
        QTest::newRow("surface already open") << QList{god} << true << "";
        QTest::newRow("no selection") << QList<SelectedReaderWord>{} << false << "";
        QTest::newRow("one lexical word") << QList{god} << false << "word";
        QTest::newRow("one function word") << QList{the} << false << "word_actions";
        // Contains a lexical word, yet counts as word_actions: "word" is kept for a selection of
        // exactly one.
        QTest::newRow("two words of one verse") << QList{the, god} << false << "word_actions";
        QTest::newRow("words of two verses") << QList{god, earth} << false << "range";
    }

    void wordSheetOpeningsAreNamedBySelection()
    {
        QFETCH(QList<SelectedReaderWord>, selections);
        QFETCH(bool, surfaceWasOpen);
        QFETCH(QString, counted);
        ReaderDevice device;
        // Replaces a real lookup with the one distinction the rows need: "the" is a function word,
        // all others are lexical.
        const LexicalWordTest lexical = [](const SelectedReaderWord &word) { return word.word != "the"; };
        countWordSheetOpen(*device.telemetry, selections, surfaceWasOpen, lexical);
        const TelemetryCounts &sheets = device.telemetry->today().sheets;
        if (counted.isEmpty()) {
            QVERIFY(sheets.isEmpty());
            // Without a count no send may be scheduled either; an empty map alone would not show
            // that.
            QVERIFY(!device.telemetry->scheduledSendIn());
        } else {
            QCOMPARE(sheets.entries(), (QList<std::pair<QString, qint64>>{{counted, 1}}));
        }
    }

    void theDevicesIdReachesTheBackendAndARefusedSnapshotWaitsForTheNextProcess()
    {
        TempPreferences prefs;
        TelemetryBackend backend;
        prefs.store().setString(QStringLiteral("device_id_v1"), QStringLiteral("dev-7"));
        // The registration service is shared by the whole process. Resetting it after the
        // preferences are filled makes it take dev-7 from them, and the reset at the end keeps
        // that id out of later tests.
        DeviceRegistrationService::instance().resetForTesting();
        TelemetrySnapshotTransport transport(kBibleFunction, kBiblePending, [&backend] { return backend.client(); });
        const QDateTime now(QDate(2026, 3, 1), QTime(10, 0));
        // No deviceId is set, unlike in ReaderDevice, so the id comes from the registration
        // service. The transport is captured by reference and serves both runs; only the telemetry
        // service is new.
        const auto start = [&transport, now] {
            BibleTelemetry::Options options;
            options.enabled = true;
            options.clock = [now] { return now; };
            return std::make_unique<BibleTelemetry>(transport, std::move(options));
        };
        const QString today = QStringLiteral("2026-03-01");

        std::unique_ptr<BibleTelemetry> telemetry = start();
        telemetry->pageOpened();
        runWithin(telemetry->_flush(), 10s);
        QCOMPARE(backend.functions().latest(kBibleFunction, "dev-7", today)["p_opens"], 1);

        backend.functions().setFailing(kBibleFunction, true);
        telemetry->action("listen");
        runWithin(telemetry->_flush(), 10s);
        const Json parked = Json::parse(prefs.store().getString(kBiblePending).value().toStdString());
        // The parked payload carries the id it was made with, so it is complete for a later
        // process.
        QCOMPARE(parked["p_device_id"], "dev-7");
        QCOMPARE(parked["p_actions"], bibleCounts({{"listen", 1}}));

        // A new process sends what the last one parked.
        telemetry.reset();
        DeviceRegistrationService::instance().resetForTesting();
        backend.functions().setFailing(kBibleFunction, false);
        telemetry = start();
        runWithin(telemetry->flushPendingOnBoot(), 10s);
        // A successful resend has to clear the slot, or the same snapshot would go out again at
        // each start.
        QVERIFY(!prefs.store().contains(kBiblePending));
        QCOMPARE(backend.functions().latest(kBibleFunction, "dev-7", today)["p_actions"], bibleCounts({{"listen", 1}}));
        DeviceRegistrationService::instance().resetForTesting();
    }

    void underTheTestSwitchNothingIsCountedSavedOrSent()
    {
        QVERIFY(telemetrySwitchedOff());
        QVERIFY(!BibleTelemetry::instance().isEnabled());
        TempPreferences prefs;
        TelemetryBackend backend;
        // Parked in advance, to show that a service switched off neither sends nor discards what
        // is already waiting.
        prefs.store().setString(kBiblePending, "{\"p_device_id\":\"d\",\"p_day\":\"2026-03-01\"}");
        TelemetrySnapshotTransport transport(kBibleFunction, kBiblePending, [&backend] { return backend.client(); });
        // Default options leave the switch in force; the other tests get past it by setting
        // enabled to true.
        BibleTelemetry telemetry(transport, {});
        QObject sheet;
        telemetry.pageOpened();
        telemetry.action("copy");
        telemetry.sheetOpened("verse");
        telemetry.panelShown(&sheet, "notes");
        telemetry.pageLeft();
        QVERIFY(telemetry.today().isEmpty());
        QVERIFY(!telemetry.scheduledSendIn());
        // Called directly as well, since no timer is pending: the flushes themselves must do
        // nothing, not just stay unscheduled.
        runWithin(telemetry._flush(), 2s);
        runWithin(telemetry.flushPendingOnBoot(), 2s);
        QCOMPARE(backend.functions().callCount(kBibleFunction), 0);
        QVERIFY(!prefs.store().contains(BibleTelemetry::kDayKey));
        QVERIFY(prefs.store().contains(kBiblePending));
    }

    // A damaged field costs that field, not the record. Fractions are cut, 2.7 to 2 and 3.2 to 3;
    // an array where a map belongs reads as empty, and an entry that is no number is dropped while
    // its neighbour stays.
    void storedRecordsReadLeniently()
    {
        const std::optional<BibleTelemetryDay> day = BibleTelemetryDay::fromJson(
            Json::parse("{\"day\":\"2026-03-01\",\"opens\":2.7,\"sheets\":[1],\"panels\":{\"a\":1,\"b\":\"x\"},"
                        "\"actions\":{\"copy\":3.2}}"));
        QVERIFY(day);
        QCOMPARE(day->opens, 2);
        QVERIFY(day->sheets.isEmpty());
        QCOMPARE(day->panels.entries(), (QList<std::pair<QString, qint64>>{{"a", 1}}));
        QCOMPARE(day->actions.value("copy"), 3);
        // The day is the exception: unless it is a string, the counts belong to no date and the
        // whole record is refused.
        QVERIFY(!BibleTelemetryDay::fromJson(Json::parse("{\"day\":1}")));
        QVERIFY(!BibleTelemetryDay::fromJson(Json::parse("[]")));
        // The year is padded to four digits, 987 to 0987, so keys keep one length.
        QCOMPARE(bibleTodayKey(QDateTime(QDate(987, 6, 5), QTime(23, 59))), QStringLiteral("0987-06-05"));
    }
};

LECTORIO_TEST(BibleTelemetryTest)
#include "bible_telemetry_test.moc"
