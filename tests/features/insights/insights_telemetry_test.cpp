// The dashboard's day counters and their sends to "record_insights_activity",
// on a clock the test sets.

#include "features/insights/application/insights_telemetry.h"
#include "platform/preference_store.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "support/run_task.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The function name and device id are also the keys under which the fake backend files what it
// receives, so `sent` finds a payload only if the code under test used the same two.
const QString kInsightsFunction = QStringLiteral("record_insights_activity");
const QString kInsightsDevice = QStringLiteral("device-1");

QCoro::Task<QString> insightsTestDeviceId() { co_return QStringLiteral("device-1"); }

// One device with its own preferences, backend, clock and telemetry. The order of the fields
// matters: the transport and the telemetry capture or refer to the fields above them, so those are
// made earlier and destroyed later.
struct InsightsDevice {
    // The short default debounce lets a test wait for a real send; a long one keeps sends away
    // while counters or the schedule are examined.
    explicit InsightsDevice(std::chrono::milliseconds debounce = 20ms)
        : transport(kInsightsFunction, QStringLiteral("insights_telemetry_pending_v1"), [this] { return backend.client(); })
    {
        InsightsTelemetry::Options options;
        options.enabled = true;
        options.debounce = debounce;
        // The clock reads the field at each call, so a test moves the telemetry to another day by
        // assigning `now`.
        options.clock = [this] { return now; };
        options.deviceId = insightsTestDeviceId;
        telemetry = std::make_unique<InsightsTelemetry>(transport, std::move(options));
    }
    // No send is left in flight when the device goes.
    ~InsightsDevice()
    {
        (void)QTest::qWaitFor(
            [this] {
                // It is enough that nothing is being sent and nothing is due within a second. A
                // device with an hour's debounce can therefore end at once, without waiting for
                // its send.
                const auto due = telemetry->scheduledSendIn();
                return !telemetry->isFlushing() && (!due || *due > 1s);
            },
            10000);
    }
    [[nodiscard]] Json sent(const QString &day) const { return backend.functions().latest(kInsightsFunction, kInsightsDevice, day); }
    [[nodiscard]] int calls() const { return backend.functions().callCount(kInsightsFunction); }

    TempPreferences prefs;
    // Mutable because the const helpers above read the backend through accessors that a const
    // object wouldn't allow.
    mutable TelemetryBackend backend;
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    TelemetrySnapshotTransport transport;
    std::unique_ptr<InsightsTelemetry> telemetry;
};

} // namespace

class InsightsTelemetryTest final : public QObject {
    Q_OBJECT
private slots:
    void oneWholeBookOpeningIsSent()
    {
        InsightsDevice device;
        // The flag says that the whole book was opened, which is what puts "book" into the scope
        // counts. The id "1-samuel" is stored as "b_1_samuel", with a prefix and an underscore for
        // the hyphen.
        device.telemetry->pageOpened("1-samuel", true);
        QTRY_COMPARE_WITH_TIMEOUT(device.calls(), 1, 10000);
        const Json payload = device.sent("2026-03-02");
        QCOMPARE(payload.at("p_opens").get<int>(), 1);
        QCOMPARE(payload.at("p_scope_opens").dump(), Json({{"book", 1}}).dump());
        QCOMPARE(payload.at("p_books").dump(), Json({{"b_1_samuel", 1}}).dump());
        QCOMPARE(payload.at("p_platform").get<std::string>(), std::string("windows"));
        // Counters that hold nothing are left out of the payload altogether.
        QVERIFY(!payload.contains("p_section_views") && !payload.contains("p_section_ms"));
    }

    void countersKeepTheirLimits()
    {
        // With an hour to wait, no send falls within the test and the counters are seen as they
        // grow.
        InsightsDevice device(1h);
        for (int book = 0; book < 61; ++book)
            device.telemetry->pageOpened(QStringLiteral("book-%1").arg(book), false);
        device.telemetry->pageOpened("book-0", false);
        const InsightsTelemetryDay &today = device.telemetry->today();
        // 61 different books and one repeat make 62 openings. The limit of 60 applies to the list
        // of books, not to this total: book-60, the 61st, isn't listed, while book-0 is already
        // there and still rises to 2.
        QCOMPARE(today.opens, 62);
        QCOMPARE(today.books.entries().size(), 60);
        QCOMPARE(today.books.value("b_book_0"), 2);
        QCOMPARE(today.books.value("b_book_60"), 0);
        // Five hours in view, capped at four.
        for (int tick = 0; tick < 5 * 3600; ++tick)
            device.telemetry->sectionsSeen({"topics"}, 1000);
        // 18,000 ticks of 1,000 ms would be 18,000,000; four hours are 14,400,000. The section
        // stayed in view from tick to tick, so all of this is a single view.
        QCOMPARE(today.ms.value("topics"), 14400000);
        QCOMPARE(today.views.value("topics"), 1);
        // Twice in one tick counts once; leaving and coming back counts again.
        device.telemetry->sectionsSeen({"verses", "verses"}, 1000);
        QCOMPARE(today.views.value("verses"), 1);
        QCOMPARE(today.ms.value("verses"), 1000);
        // An empty tick ends the view, so the next sighting of the same section is a new one.
        device.telemetry->sectionsSeen({}, 0);
        device.telemetry->sectionsSeen({"verses"}, 1000);
        QCOMPARE(today.views.value("verses"), 2);
    }

    void aTickLeavesAWaitingSendDue()
    {
        InsightsDevice device(10s);
        device.telemetry->sectionTouched("topics");
        // The delay must first have run down by more than 100 ms, or a restarted wait couldn't be
        // told from an untouched one. With no send scheduled the fallback of 10 s keeps the
        // condition false.
        QVERIFY(QTest::qWaitFor([&] { return device.telemetry->scheduledSendIn().value_or(10s) < 9900ms; }, 5000));
        // Ticks come steadily while the page is open; if each restarted the delay, the send would
        // be put off for as long as someone reads. A touch, below, does restart it.
        device.telemetry->sectionsSeen({"topics"}, 1000);
        QVERIFY(*device.telemetry->scheduledSendIn() < 9900ms);
        device.telemetry->sectionTouched("topics");
        QVERIFY(*device.telemetry->scheduledSendIn() > 9900ms);
    }

    void afterMidnightYesterdayGoesOutOnce()
    {
        InsightsDevice device;
        device.telemetry->pageOpened("john", false);
        // The first send has to be through before the touch is recorded, so that the touch is
        // still unsent when the day changes.
        QTRY_COMPARE_WITH_TIMEOUT(device.calls(), 1, 10000);
        device.telemetry->sectionTouched("topics");
        device.now = device.now.addDays(1);
        device.telemetry->scopeShown(true);
        // One send from before, one for the old day with its late touch, and one for the new day
        // make three.
        QTRY_COMPARE_WITH_TIMEOUT(device.calls(), 3, 10000);
        QCOMPARE(device.sent("2026-03-02").at("p_section_touches").dump(), Json({{"topics", 1}}).dump());
        const Json today = device.sent("2026-03-03");
        // Showing a scope is not an opening: the new day begins with zero openings although its
        // scope count is already 1.
        QCOMPARE(today.at("p_opens").get<int>(), 0);
        QCOMPARE(today.at("p_scope_opens").dump(), Json({{"book", 1}}).dump());
    }

    void aStoredRecordOfTodayIsAdded()
    {
        InsightsDevice device;
        InsightsTelemetryDay stored("2026-03-02");
        stored.opens = 3;
        stored.books.add("b_john", 3);
        // The record is written after the telemetry was made but before its first event, so it
        // must be read no earlier than that event. The 3 stored openings and the new one then give
        // 4, for the day and for John alike.
        device.prefs.store().setString(InsightsTelemetry::kDayKey, QString::fromStdString(stored.toJson().dump()));
        device.telemetry->pageOpened("john", false);
        QTRY_COMPARE_WITH_TIMEOUT(device.calls(), 1, 10000);
        const Json payload = device.sent("2026-03-02");
        QCOMPARE(payload.at("p_opens").get<int>(), 4);
        QCOMPARE(payload.at("p_books").dump(), Json({{"b_john", 4}}).dump());
    }
};

LECTORIO_TEST(InsightsTelemetryTest)
#include "insights_telemetry_test.moc"
