/*
 * Drives the paths activity recorder through a real snapshot transport against a local backend,
 * and checks what is counted, when it is sent and what survives a failed send. Events raise the
 * counts of the current day; a send carries that whole day as one payload, so a later send for the
 * same day replaces the earlier numbers instead of adding to them. A day that cannot be sent waits
 * in a preferences slot until a boot flush delivers it. The fixture owns preferences, backend and
 * clocks, which outlive a restart of the recorder, so tests move time by assigning to its fields.
 */
#include "features/paths/application/paths_telemetry.h"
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

const QString kPathsFunction = QStringLiteral("record_paths_activity");
const QString kPathsPending = QStringLiteral("paths_telemetry_pending_v1");
// Must equal the id that pathsTestDeviceId() returns, because sent() looks payloads up by this
// device and the day.
const QString kPathsDevice = QStringLiteral("device-p");

QCoro::Task<QString> pathsTestDeviceId() { co_return QStringLiteral("device-p"); }

// One device: preferences, the local backend and a recorder that can start
// again as a new process would, on clocks the test sets.
class PathsTelemetryDevice {
public:
    // The default of 3 s is short enough for a test to wait out. Tests that pass 60s keep the
    // timer from firing while they run, so the sends they see come from a flush, a completion or a
    // day change.
    explicit PathsTelemetryDevice(std::chrono::milliseconds debounce = 3000ms) : _debounce(debounce) { restart(); }

    // Drops the recorder before its transport is replaced, since the recorder was built on a
    // reference to that transport. Preferences and backend stay as they are, so the new recorder
    // finds the stored day and the parked payload as a new process would.
    void restart()
    {
        telemetry.reset();
        transport = std::make_unique<TelemetrySnapshotTransport>(kPathsFunction, kPathsPending,
                                                                 [this] { return backend.client(); });
        PathsTelemetry::Options options;
        options.enabled = true;
        options.debounce = _debounce;
        // Both clocks read the fixture's fields at the time of the call, so a test that changes
        // now or monotonic affects the running recorder. The lambdas hold this, so the fixture
        // must stay at one address.
        options.clock = [this] { return now; };
        options.dwellClock = [this] { return monotonic; };
        options.deviceId = pathsTestDeviceId;
        // Reach values can rise but never fall: with 12 chapters already in the day and 0 in the
        // fixture, the day keeps 12, and a day once banked stays banked.
        options.stampReach = [this](PathsTelemetryDay &day) {
            day.chaptersDone = std::max(day.chaptersDone, chaptersDone);
            day.banked = day.banked || banked;
        };
        telemetry = std::make_unique<PathsTelemetry>(*transport, std::move(options));
    }

    // Sends without waiting for the debounce; the 10 s limit is well below the 60 s interval most
    // tests use.
    void flush() { runWithin(telemetry->_flush(), 10s); }
    [[nodiscard]] Json sent(const QString &day) const
    {
        return backend.functions().latest(kPathsFunction, kPathsDevice, day);
    }
    [[nodiscard]] int calls() const { return backend.functions().callCount(kPathsFunction); }
    // Reads the transport's pending slot straight from preferences. An empty optional means that
    // the key is absent, which is how the tests recognise that nothing waits to be resent.
    [[nodiscard]] std::optional<Json> parked() const
    {
        const std::optional<QString> text = prefs.store().getString(kPathsPending);
        return text ? std::optional<Json>(Json::parse(text->toStdString())) : std::nullopt;
    }
    // The backend can have counted a call while the recorder is still finishing that flush, so
    // tests wait here before they look at the parked slot or at further calls.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!telemetry->isFlushing(), 10000); }

    // Members are destroyed in reverse order, so the recorder goes first, then the transport, then
    // the backend and preferences they use. The first two are mutable because the const readers
    // sent() and parked() go through them.
    mutable TempPreferences prefs;
    mutable TelemetryBackend backend;
    std::unique_ptr<TelemetrySnapshotTransport> transport;
    std::unique_ptr<PathsTelemetry> telemetry;
    // Three hours before midnight, so the day key is "2026-06-09" until a test moves the clock.
    QDateTime now = QDateTime(QDate(2026, 6, 9), QTime(21, 0));
    // Milliseconds for measuring time spent in a mode, kept apart from the calendar clock so that
    // either can move alone.
    qint64 monotonic = 1000;
    qint64 chaptersDone = 0;
    bool banked = false;

private:
    std::chrono::milliseconds _debounce;
};

// Keys go in as listed and a repeated key would overwrite the earlier value. The order matters,
// because the results are compared as text.
Json pathsCounts(std::initializer_list<std::pair<const char *, qint64>> entries)
{
    Json object = Json::object();
    for (const auto &[key, value] : entries)
        object[key] = value;
    return object;
}

// JSON compared as its text, key order included.
QString pathsJsonText(const Json &value) { return QString::fromStdString(value.dump()); }

// Keys in the order the payload holds them, so a comparison catches a moved field as well as a
// missing or extra one.
QStringList payloadKeys(const Json &payload)
{
    QStringList keys;
    for (auto it = payload.begin(); it != payload.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

} // namespace

class PathsTelemetryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and data row, so an offline switch cannot leak
    // into the next one.
    void cleanup() { setTelemetryOnline(true); }

    // Even i counts as easy and odd as hard, giving 5 each. Answers 0 to 6 are right: 0, 2, 4 and
    // 6 make 4 easy, and 1, 3 and 5 make 3 hard.
    void aBurstOfAnswersIsSentOnceAfterTheQuietInterval()
    {
        PathsTelemetryDevice device;
        for (int i = 0; i < 10; ++i) {
            device.telemetry->triviaAnswered(i % 2 ? TriviaDifficulty::hard : TriviaDifficulty::easy, i < 7);
            // The send must still be nearly the full 3000 ms away after every answer, so none of
            // them triggers it early.
            QVERIFY(*device.telemetry->scheduledSendIn() > 2900ms);
        }
        QCOMPARE(device.calls(), 0);
        // The 6 s limit covers the 3 s of quiet plus the send itself. The checks after settle()
        // then show that no second send was scheduled or made.
        QTRY_COMPARE_WITH_TIMEOUT(device.calls(), 1, 6000);
        device.settle();
        QVERIFY(!device.telemetry->scheduledSendIn());
        QCOMPARE(device.calls(), 1);
        const Json payload = device.sent("2026-06-09");
        QCOMPARE(pathsJsonText(payload["p_trivia_answers"]), pathsJsonText(pathsCounts({{"easy", 5}, {"hard", 5}})));
        QCOMPARE(pathsJsonText(payload["p_trivia_right"]), pathsJsonText(pathsCounts({{"easy", 4}, {"hard", 3}})));
        QVERIFY(!device.parked());
    }

    // With a 60 s debounce, a call seen within the default 5 s wait of QTRY_COMPARE can only come
    // from the completion itself. The starts and answers before it travel in that same payload.
    void completionsSendAtOnce()
    {
        PathsTelemetryDevice device(60s);
        device.telemetry->pathStarted();
        device.telemetry->pathAnswered(QStringLiteral("lexicon"), true);
        device.telemetry->pathAnswered(QStringLiteral("lexicon"), false);
        device.telemetry->pathCompleted();
        QTRY_COMPARE(device.calls(), 1);
        device.settle();
        const Json payload = device.sent("2026-06-09");
        QCOMPARE(pathsJsonText(payload["p_paths_started"]), pathsJsonText(1));
        QCOMPARE(pathsJsonText(payload["p_paths_completed"]), pathsJsonText(1));
        QCOMPARE(pathsJsonText(payload["p_path_answers"]), pathsJsonText(pathsCounts({{"lexicon", 2}})));
        QCOMPARE(pathsJsonText(payload["p_path_right"]), pathsJsonText(pathsCounts({{"lexicon", 1}})));

        // Finishing a chapter round raises both the completed count and the chapter count, and
        // makes the second call.
        device.telemetry->triviaCompleted(TriviaPlayRequest::forChapter("ruth", 1));
        QTRY_COMPARE(device.calls(), 2);
        device.settle();
        QCOMPARE(pathsJsonText(device.sent("2026-06-09")["p_trivia_completed"]), pathsJsonText(1));
        QCOMPARE(pathsJsonText(device.sent("2026-06-09")["p_trivia_chapters"]), pathsJsonText(1));
    }

    void roundsCountTheirScopeAndLevel()
    {
        PathsTelemetryDevice device(60s);
        device.telemetry->triviaStarted(TriviaPlayRequest::forChapter("genesis", 1));
        QCOMPARE(pathsJsonText(device.telemetry->today().triviaScopes.toJson()), pathsJsonText(pathsCounts({{"chapter", 1}})));
        // A chapter round has a scope but no level, so the level map stays empty. A round of
        // missed questions, in contrast, is counted under the level "any".
        QVERIFY(device.telemetry->today().triviaLevels.isEmpty());
        device.telemetry->triviaStarted(TriviaPlayRequest::forScope(TriviaScopeKind::bible, TriviaLevel::ramp, 10));
        device.telemetry->triviaStarted(TriviaPlayRequest::forScope(TriviaScopeKind::oldTestament, TriviaLevel::hard, 5));
        device.telemetry->triviaStarted(TriviaPlayRequest::missedQuestions());
        QCOMPARE(pathsJsonText(device.telemetry->today().triviaScopes.toJson()),
                 pathsJsonText(pathsCounts({{"chapter", 1}, {"bible", 1}, {"old_testament", 1}, {"missed", 1}})));
        QCOMPARE(pathsJsonText(device.telemetry->today().triviaLevels.toJson()), pathsJsonText(pathsCounts({{"ramp", 1}, {"hard", 1}, {"any", 1}})));
        QCOMPARE(device.telemetry->today().triviaStarted, 4);
    }

    // Trivia is on screen from 1000 to 2500 on the monotonic clock, which gives 1500 ms, and
    // catechism from 2500 to 2900, which gives 400 ms. Showing another mode or leaving the page
    // closes the running span.
    void thePayloadCarriesEveryFieldAndLeavesOutEmptyMaps()
    {
        PathsTelemetryDevice device(60s);
        device.chaptersDone = 12;
        device.banked = true;
        device.telemetry->pageOpened(PathsMode::trivia);
        device.monotonic += 1500;
        device.telemetry->modeShown(PathsMode::catechism);
        device.monotonic += 400;
        device.telemetry->pageLeft();
        device.telemetry->booksWalked(0);
        device.flush();
        const Json payload = device.sent("2026-06-09");
        // Maps without entries, such as the trivia answers, are left out altogether, while plain
        // counters stay in the payload even at zero.
        QCOMPARE(payloadKeys(payload),
                 (QStringList{"p_device_id", "p_day", "p_platform", "p_opens", "p_mode_opens", "p_mode_ms",
                              "p_paths_started", "p_paths_completed", "p_trivia_started", "p_trivia_completed",
                              "p_trivia_chapters", "p_paths_done", "p_chapters_done", "p_books_done",
                              "p_best_medium_run", "p_best_hard_run", "p_banked"}));
        QCOMPARE(pathsJsonText(payload["p_platform"]), pathsJsonText("windows"));
        QCOMPARE(pathsJsonText(payload["p_opens"]), pathsJsonText(1));
        QCOMPARE(pathsJsonText(payload["p_mode_opens"]), pathsJsonText(pathsCounts({{"trivia", 1}, {"catechism", 1}})));
        // The text comparison includes key order, so this also fixes catechism ahead of trivia
        // here, although trivia was shown first.
        QCOMPARE(pathsJsonText(payload["p_mode_ms"]), pathsJsonText(pathsCounts({{"catechism", 400}, {"trivia", 1500}})));
        QCOMPARE(pathsJsonText(payload["p_trivia_started"]), pathsJsonText(0));
        QCOMPARE(pathsJsonText(payload["p_chapters_done"]), pathsJsonText(12));
        QCOMPARE(pathsJsonText(payload["p_banked"]), pathsJsonText(true));

        // The stored record reads back whole.
        const std::optional<PathsTelemetryDay> stored = PathsTelemetryDay::fromJson(
                Json::parse(device.prefs.store().getString(PathsTelemetry::kDayKey)->toStdString()));
        QVERIFY(stored);
        // Building the payload again from the stored day must give identical text, so a field lost
        // in saving or loading shows up here.
        QCOMPARE(pathsJsonText(stored->toPayload(kPathsDevice)), pathsJsonText(payload));
    }

    void booksWalkedCountsOnlyAHigherNumber()
    {
        PathsTelemetryDevice device(60s);
        device.telemetry->booksWalked(0);
        // Zero is not higher than the starting value, so it neither changes the day nor schedules
        // a send.
        QVERIFY(!device.telemetry->scheduledSendIn());
        device.telemetry->booksWalked(2);
        QVERIFY(device.telemetry->scheduledSendIn());
        device.flush();
        QCOMPARE(pathsJsonText(device.sent("2026-06-09")["p_books_done"]), pathsJsonText(2));
        const int calls = device.calls();
        device.telemetry->booksWalked(2);
        device.telemetry->booksWalked(1);
        // Nothing changed, so a flush has nothing to send.
        device.flush();
        QCOMPARE(device.calls(), calls);
        QCOMPARE(device.telemetry->today().booksDone, 2);
    }

    void anUnsentDayIsParkedAndResentAtTheNextStart()
    {
        PathsTelemetryDevice device(60s);
        // The backend refuses the call, so the flush has to leave the day in the pending slot.
        device.backend.functions().setFailing(kPathsFunction, true);
        device.telemetry->triviaStarted(TriviaPlayRequest::forChapter("ruth", 1));
        device.flush();
        QVERIFY(device.parked());
        QCOMPARE(pathsJsonText((*device.parked())["p_trivia_scopes"]), pathsJsonText(pathsCounts({{"chapter", 1}})));

        device.backend.functions().setFailing(kPathsFunction, false);
        // The restart comes after the backend works again, and the boot flush then has to deliver
        // the parked day and empty the slot.
        device.restart();
        runWithin(device.telemetry->flushPendingOnBoot(), 10s);
        QVERIFY(!device.parked());
        QCOMPARE(pathsJsonText(device.sent("2026-06-09")["p_trivia_started"]), pathsJsonText(1));

        // The restarted recorder adds the stored counts of the same day.
        device.telemetry->triviaStarted(TriviaPlayRequest::forChapter("ruth", 2));
        device.flush();
        // One start loaded from the stored day plus one new start makes 2; a recorder that began
        // from zero would overwrite the sent day with 1.
        QCOMPARE(pathsJsonText(device.sent("2026-06-09")["p_trivia_started"]), pathsJsonText(2));
    }

    void theFirstEventAfterMidnightClosesTheEvening_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }

    // Four starts are flushed and a fifth is still unsent when the clock passes midnight. The next
    // event must first close the old day with all 5, then open the new day holding just its own
    // answer.
    void theFirstEventAfterMidnightClosesTheEvening()
    {
        QFETCH(bool, online);
        PathsTelemetryDevice device(60s);
        device.telemetry->pageOpened(PathsMode::trivia);
        for (int i = 0; i < 4; ++i)
            device.telemetry->triviaStarted(TriviaPlayRequest::forChapter("ruth", 1));
        device.flush();
        device.telemetry->triviaStarted(TriviaPlayRequest::forChapter("ruth", 2));
        const int before = device.calls();
        // Switched after the first flush, so that flush succeeds in both rows and only the closing
        // send can fail.
        device.backend.functions().setFailing(kPathsFunction, !online);

        device.now = QDateTime(QDate(2026, 6, 10), QTime(0, 0, 1));
        device.telemetry->triviaAnswered(TriviaDifficulty::medium, true);
        QCOMPARE(device.telemetry->today().day, QStringLiteral("2026-06-10"));
        QCOMPARE(device.telemetry->today().triviaStarted, 0);
        QCOMPARE(pathsJsonText(device.telemetry->today().triviaAnswers.toJson()), pathsJsonText(pathsCounts({{"medium", 1}})));
        device.settle();
        if (online) {
            QTRY_VERIFY(device.calls() > before);
            QCOMPARE(pathsJsonText(device.sent("2026-06-09")["p_trivia_started"]), pathsJsonText(5));
            QVERIFY(!device.parked());
        } else {
            const std::optional<Json> parked = device.parked();
            QVERIFY(parked);
            // The evening waits in the slot; the new day's send does not replace it.
            QCOMPARE(pathsJsonText((*parked)["p_day"]), pathsJsonText("2026-06-09"));
            QCOMPARE(pathsJsonText((*parked)["p_trivia_started"]), pathsJsonText(5));
            // The same recorder delivers the parked evening here, without a restart, once the
            // backend accepts calls again.
            device.backend.functions().setFailing(kPathsFunction, false);
            runWithin(device.telemetry->flushPendingOnBoot(), 10s);
            QCOMPARE(pathsJsonText(device.sent("2026-06-09")["p_trivia_started"]), pathsJsonText(5));
            QVERIFY(!device.parked());
        }
    }

    // Events leave the day empty and the boot flush makes no call. The clocks and device id can
    // stay unset in the options.
    void aDisabledRecorderCountsNothing()
    {
        TempPreferences prefs;
        TelemetryBackend backend;
        TelemetrySnapshotTransport transport(kPathsFunction, kPathsPending, [&] { return backend.client(); });
        PathsTelemetry::Options options;
        options.enabled = false;
        PathsTelemetry telemetry(transport, std::move(options));
        telemetry.pageOpened(PathsMode::trivia);
        telemetry.pathCompleted();
        QVERIFY(telemetry.today().isEmpty());
        runWithin(telemetry.flushPendingOnBoot(), 5s);
        QCOMPARE(backend.functions().callCount(kPathsFunction), 0);

        // With the variable set, default options come out disabled. It applies to the whole
        // process, so it is removed again for the tests that follow.
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        QVERIFY(!PathsTelemetry::Options().enabled);
        qunsetenv("LECTORIO_TELEMETRY_OFF");
    }
};

LECTORIO_TEST(PathsTelemetryTest)

#include "paths_telemetry_test.moc"
