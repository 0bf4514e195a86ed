/*
 * Runs the boot phase that follows the first frame, whole and in parts, against real stores and
 * process-wide services that count their calls. Changes in the preference stores reach the widget
 * and reminder services through debounced timers, which the tests advance by hand, so exact counts
 * can be checked on both sides of a deadline. The phase's steps report their timings and failures
 * to a BootDiagnostics object. Since the services are shared by the whole process, every test
 * depends on the resets in init() and cleanup().
 */
#include "bootstrap/boot_after_first_frame_phase.h"
#include "bootstrap/boot_guard.h"
#include "bootstrap/boot_stores.h"
#include "bootstrap/daily_content_bindings.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "features/telemetry/application/feature_telemetry.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "services/backend/session_vault.h"
#include "services/connectivity/connectivity_service.h"
#include "services/reminders/reminder_scheduler_service.h"
#include "services/session/supabase_service.h"
#include "services/telemetry/telemetry_online_flush.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "services/widgets/widget_bridge_service.h"
#include "services/widgets/widget_feeds_service.h"
#include "support/manual_timers.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

#include <numeric>
#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The tests compare absolute call counts, so these services have to start each test from zero.
void resetSeams()
{
    WidgetBridgeService::instance().resetForTesting();
    WidgetFeedsService::instance().resetForTesting();
    ReminderSchedulerService::instance().resetForTesting();
}

std::shared_ptr<BootStores> dailyStores()
{
    // Stores ready for the daily surfaces, with the hymn preferences left as constructed. Callers
    // create their TempPreferences first, because three of the stores are initialized right here.
    auto stores = std::make_shared<BootStores>();
    stores->study = std::make_unique<BibleStudyStore>();
    stores->hymnPreferences = std::make_unique<HymnPreferencesStore>();
    stores->reminderPreferences = std::make_unique<ReminderPreferencesStore>();
    stores->widgetPreferences = std::make_unique<WidgetPreferencesStore>();
    runWithin(stores->reminderPreferences->initialize(), 5s);
    runWithin(stores->widgetPreferences->initialize(), 5s);
    runWithin(BibleStudyStoreLifecycle::initialize(stores->study.get()), 5s);
    return stores;
}

// A single entry at 1 Samuel 3:10, nested by book, chapter and verse. The book is keyed by its
// written name, while the lookup in the tests asks for "1-samuel", so a match also proves that the
// two forms are brought together.
QCoro::Task<QList<CommentaryCompactIndex>> oneCommentary()
{
    co_return QList<CommentaryCompactIndex>{CommentaryCompactIndex::fromJson(Json{
        {"meta", {{"category", "Puritans"}, {"author", "A Writer"}}},
        {"entries", {{"1 Samuel", {{"3", {{"10", Json::array({Json{{"t", "Speak, Lord."}}})}}}}}}}})};
}

// The counter is a parameter because a coroutine keeps its parameters in its own frame. A lambda
// that was itself the coroutine would reach its captures through the lambda object, which may be
// gone when the task resumes.
QCoro::Task<> countHymnLoad(int *loads)
{
    ++*loads;
    co_return;
}

// The co_return is never reached, but it makes this a coroutine: the exception is kept in the task
// for whoever awaits it. Without it the call itself would throw.
QCoro::Task<> failHymnLoad() { throw std::runtime_error("hymnals unreadable"); co_return; }

// The note names its passage only by id, so the passage goes into the same snapshot. It covers
// verse 16 alone, which leaves 3:17 as the case without content.
BibleStudySnapshot noteOnJohn316()
{
    BibleStudySnapshot snapshot;
    BiblePassage passage;
    passage.id = QStringLiteral("john_3_16");
    passage.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
    passage.verses = {BibleVerse{QStringLiteral("john_3_16-16"), passage.reference, QStringLiteral("For God so loved")}};
    snapshot.passages = {passage};
    StudyNote note;
    note.id = QStringLiteral("n1");
    note.passageId = passage.id;
    note.title = QStringLiteral("Love");
    snapshot.notes = {note};
    return snapshot;
}

} // namespace

class AfterFirstFramePhaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetSeams(); }
    // One test starts the watcher and replaces the connectivity source, another initializes the
    // session service. Undoing all three here also covers a test that stopped at a failed check.
    void cleanup()
    {
        TelemetryOnlineFlush::instance().resetForTesting();
        ConnectivityService::instance().setSourceForTesting(nullptr);
        SupabaseService::instance().resetForTesting();
    }

    void burstOfWidgetChangesPushesOnceAndResyncsOnce()
    {
        TempPreferences prefs;
        const std::shared_ptr<BootStores> stores = dailyStores();
        WidgetPreferencesStore &widget = *stores->widgetPreferences;
        OnboardingStore onboarding;
        const std::unique_ptr<Router> router = buildRouter(onboarding);

        ManualTimers timers;
        runWithin(bootDailyContentSurfaces(stores->hymnPreferences.get(), stores->reminderPreferences.get(), router.get(),
                                           {}, &widget, timers.factory()),
                  5s);
        // Booting the surfaces configures the widget bridge and pushes once without any timer
        // being advanced. The first resync is polled instead, as it may need a turn of the event
        // loop.
        QCOMPARE(WidgetBridgeService::instance().configureCount(), 1);
        QCOMPARE(WidgetBridgeService::instance().pushCount(), 1);
        QTRY_COMPARE(ReminderSchedulerService::instance().resyncCount(), 1);
        QCOMPARE(ReminderSchedulerService::instance().initializeCount(), 1);
        QCOMPARE(ReminderSchedulerService::instance().clickRouter(), static_cast<QObject *>(router.get()));

        // The ten changes come 40 ms apart, the first at 0 ms and the last at 360 ms. The last one
        // has i = 9, which is odd, so "kjv" is the value the later resync has to carry.
        for (int i = 0; i < 10; ++i) {
            if (i > 0)
                timers.advance(40ms);
            runWithin(widget.setTranslationId(i % 2 ? QStringLiteral("kjv") : QStringLiteral("web")), 1s);
        }
        // The pushes wait for the whole debounce after the last change.
        timers.advance(kWidgetPushDebounce - 1ms);
        // Without this turn of the queue, a push already on its way would be missed and the
        // unchanged counts below would prove nothing.
        drainQueuedWork();
        QCOMPARE(WidgetFeedsService::instance().pushCount(), 0);
        QCOMPARE(WidgetBridgeService::instance().pushCount(), 1);
        timers.advance(1ms);
        QTRY_COMPARE(WidgetFeedsService::instance().pushCount(), 1);
        QTRY_COMPARE(WidgetBridgeService::instance().pushCount(), 2);
        // The same changes also start the resync's debounce, which is the longer of the two and
        // has not run out yet.
        QCOMPARE(ReminderSchedulerService::instance().resyncCount(), 1);

        // kWidgetPushDebounce has already passed since the last change, so it is subtracted here,
        // and the clock stops 1 ms short of the resync.
        timers.advance(kReminderResyncDebounce - kWidgetPushDebounce - 1ms);
        drainQueuedWork();
        QCOMPARE(ReminderSchedulerService::instance().resyncCount(), 1);
        timers.advance(1ms);
        QTRY_COMPARE(ReminderSchedulerService::instance().resyncCount(), 2);
        // Nothing more is due, and nothing more comes.
        QCOMPARE(timers.pending(), 0);
        timers.advance(700ms);
        drainQueuedWork();
        QCOMPARE(WidgetFeedsService::instance().pushCount(), 1);
        QCOMPARE(WidgetBridgeService::instance().pushCount(), 2);
        QCOMPARE(ReminderSchedulerService::instance().resyncCount(), 2);
        // Read at the time of the resync.
        QCOMPARE(ReminderSchedulerService::instance().lastResync()->translationId, QStringLiteral("kjv"));
        // The plan is compared with the store's own, so no default value is repeated in the test.
        QCOMPARE(ReminderSchedulerService::instance().lastResync()->plan,
                 stores->reminderPreferences->planInput());
    }

    void reminderChangesResyncWithTheirValues()
    {
        TempPreferences prefs;
        const std::shared_ptr<BootStores> stores = dailyStores();
        ReminderPreferencesStore &reminders = *stores->reminderPreferences;
        ManualTimers timers;
        _attachReminderScheduler(&reminders, stores->widgetPreferences.get(), timers.factory());
        // Attaching resyncs at once, before any timer moves. The three changes below then have to
        // share a single second resync.
        QCOMPARE(ReminderSchedulerService::instance().resyncCount(), 1);
        runWithin(reminders.setHymnMinutes(615), 1s);
        runWithin(reminders.setHymnEnabled(true), 1s);
        runWithin(reminders.setLordsDayWindow(LordsDayWindow::eveningWindow()), 1s);
        timers.advance(kReminderResyncDebounce);
        QTRY_COMPARE(ReminderSchedulerService::instance().resyncCount(), 2);
        const ReminderPlanInput plan = ReminderSchedulerService::instance().lastResync()->plan;
        QCOMPARE(plan.hymnMinutes, 615);
        QVERIFY(plan.hymnEnabled);
        QCOMPARE(plan.lordsDayWindow, LordsDayWindow::eveningWindow());
        // The values that were not changed have to arrive too, so they are compared with what the
        // stores hold.
        QCOMPARE(plan.votdMinutes, reminders.votdMinutes());
        QCOMPARE(plan.suppressOnLordsDay, reminders.suppressOnLordsDay());
        QCOMPARE(ReminderSchedulerService::instance().lastResync()->catechismSourceId,
                 stores->widgetPreferences->catechismSourceId());
    }

    void studyContentIsCommentaryReferenceHymnOrNote()
    {
        TempPreferences prefs;
        const std::shared_ptr<BootStores> stores = dailyStores();
        BibleStudyStore &study = *stores->study;
        runWithin(study.refreshFromSync(noteOnJohn316()), 5s);
        // The loader has to be in place before hydrateCommentaries(), which gets its commentaries
        // from it.
        study.setCommentaryLoader(oneCommentary);
        runWithin(study.hydrateCommentaries(), 5s);
        // Ignores the verse, so every verse of Psalm 23 counts as having a hymn.
        const HymnVerseTest psalm23 = [](const BibleStudyStore &, const QString &book, int chapter, int) {
            return book == QLatin1String("psalms") && chapter == 23;
        };
        // Each positive case has one source of its own: the note for John 3:16, the commentary for
        // 1 Samuel 3:10 and the hymn test for Psalm 23:1. John 3:17 has none of them.
        QVERIFY(hasStudyContent(study, psalm23, "john", 3, 16));
        QVERIFY(!hasStudyContent(study, psalm23, "john", 3, 17));
        QVERIFY(hasStudyContent(study, psalm23, "1-samuel", 3, 10));
        QVERIFY(hasStudyContent(study, psalm23, "psalms", 23, 1));
        // An empty hymn test is allowed and means no hymn, so the verse that passed above now has
        // no content.
        QVERIFY(!hasStudyContent(study, {}, "psalms", 23, 1));
    }

    void phaseRunsItsStepsAndKeepsTheSwitchedOffStreamsParked()
    {
        TempPreferences prefs;
        TelemetryBackend backend;
        // The service talks to the counting backend, so a record that was sent after all would
        // show up in callCount().
        runWithin(SupabaseService::instance().initialize(backend.config(), std::make_shared<MemorySessionVault>()), 10s);
        // Pending records are stored before the phase runs, so that each stream would have
        // something to send if it were switched on.
        prefs.store().setString(QStringLiteral("devotional_telemetry_pending_v1"), "{\"p_device_id\":\"d\",\"p_step\":3}");
        prefs.store().setString(QStringLiteral("onboarding_telemetry_pending_v1"), "{\"p_device_id\":\"d\",\"p_slide_index\":1}");
        prefs.store().setString(QStringLiteral("bible_telemetry_pending_v1"),
                                "{\"p_device_id\":\"d\",\"p_day\":\"2026-03-01\"}");
        const std::shared_ptr<BootStores> stores = dailyStores();
        stores->study->setCommentaryLoader(oneCommentary);
        OnboardingStore onboarding;
        const std::shared_ptr<Router> router = buildRouter(onboarding);
        auto diagnostics = std::make_shared<BootDiagnostics>();
        int hymnLoads = 0;
        AfterFirstFrameHooks hooks;
        // The lambda only passes the counter's address on; hymnLoads has to outlive the task,
        // which runWithin() awaits below.
        hooks.hydrateHymnLibrary = [&hymnLoads](BibleStudyStore &) { return countHymnLoad(&hymnLoads); };

        // afterFirstFrameOf() returns a callable, and the second pair of parentheses starts the
        // phase.
        runWithin(afterFirstFrameOf(stores, router, diagnostics, hooks)(), 20s);
        QCOMPARE(hymnLoads, 1);
        QVERIFY(diagnostics->failures().isEmpty());
        QStringList steps = diagnostics->timings().keys();
        // Sorted by name, so the comparison says which steps ran and not in which order.
        steps.sort();
        QCOMPARE(steps, (QStringList{"commentaries", "dailySurfaces", "hymnLibrary"}));
        QCOMPARE(stores->study->commentaries().size(), 1);
        QCOMPARE(WidgetBridgeService::instance().configureCount(), 1);
        // The reader's, the devotional and the onboarding streams have their recorders, switched off in tests like
        // the feature stream's.
        QVERIFY(prefs.store().contains(QStringLiteral("devotional_telemetry_pending_v1")));
        // Each stream is checked from both ends: its record is still stored, and the backend
        // received no call for it.
        QCOMPARE(backend.functions().callCount("record_devotional_activity"), 0);
        QVERIFY(prefs.store().contains(QStringLiteral("bible_telemetry_pending_v1")));
        QCOMPARE(backend.functions().callCount("record_bible_activity"), 0);
        QVERIFY(prefs.store().contains(QStringLiteral("onboarding_telemetry_pending_v1")));
        QCOMPARE(backend.functions().callCount("record_onboarding_progress"), 0);
        // Switched off in tests: no watcher.
        QVERIFY(!TelemetryOnlineFlush::instance().isWatching());
    }

    void failingStepsAreRecordedAndTheRestRuns()
    {
        TempPreferences prefs;
        const std::shared_ptr<BootStores> stores = dailyStores();
        OnboardingStore onboarding;
        auto diagnostics = std::make_shared<BootDiagnostics>();
        AfterFirstFrameHooks hooks;
        hooks.hydrateHymnLibrary = [](BibleStudyStore &) { return failHymnLoad(); };
        runWithin(_bootAfterFirstFrame(stores, buildRouter(onboarding), diagnostics, hooks), 20s);
        QCOMPARE(diagnostics->failures().size(), 1);
        // The text is made of the step's name and the exception's message.
        QCOMPARE(diagnostics->failures().first().describe(), QStringLiteral("hymnLibrary failed: hymnals unreadable"));
        // A hymn library that fails to load must not count as critical.
        QVERIFY(!diagnostics->hasCriticalFailure());
        // The hymn step comes first in the list, so these timings show that its failure did not
        // stop the two after it.
        QVERIFY(diagnostics->timings().contains("dailySurfaces"));
        QVERIFY(diagnostics->timings().contains("commentaries"));
    }

    void stepsFitTheirBudget()
    {
        const QList<AfterFirstFrameStep> steps = afterFirstFrameSteps();
        QStringList names;
        // Starts as a zero in milliseconds; the steps' limits are added to it in the loop.
        std::chrono::milliseconds sum{0};
        for (const AfterFirstFrameStep &step : steps) {
            names.append(step.name);
            sum += step.limit;
        }
        QCOMPARE(names, (QStringList{"hymnLibrary", "dailySurfaces", "commentaries"}));
        QCOMPARE(steps.at(0).limit, 20s);
        QCOMPARE(steps.at(1).limit, 6s);
        QCOMPARE(steps.at(2).limit, 90s);
        QCOMPARE(kAfterFirstFrameBudget, 180s);
        // The limits add up to 20 + 6 + 90 = 116 s, which leaves 64 s of the budget. A new step or
        // a longer limit has to fit into that rest.
        QVERIFY(sum < kAfterFirstFrameBudget);
    }

    void withoutARouterNoPhaseRuns()
    {
        TempPreferences prefs;
        prefs.store().setString(QStringLiteral("onboarding_telemetry_pending_v1"), "{\"p_device_id\":\"d\"}");
        // The stores are complete, so the missing router alone has to hold the phase back.
        const std::shared_ptr<BootStores> stores = dailyStores();
        auto diagnostics = std::make_shared<BootDiagnostics>();
        int hymnLoads = 0;
        AfterFirstFrameHooks hooks;
        hooks.hydrateHymnLibrary = [&hymnLoads](BibleStudyStore &) { return countHymnLoad(&hymnLoads); };
        // The phase awaits its own steps: had one run, it would have by the phase's end.
        runWithin(afterFirstFrameOf(stores, nullptr, diagnostics, hooks)(), 5s);
        drainQueuedWork();
        QCOMPARE(hymnLoads, 0);
        QVERIFY(diagnostics->timings().isEmpty());
        QVERIFY(diagnostics->failures().isEmpty());
        // The stored record below and this count show that neither the telemetry streams nor the
        // widgets were touched.
        QCOMPARE(WidgetBridgeService::instance().configureCount(), 0);
        QVERIFY(prefs.store().contains(QStringLiteral("onboarding_telemetry_pending_v1")));
    }

    void watcherStartsUnlessTelemetryIsSwitchedOff()
    {
        TempPreferences prefs;
        // The process's feature recorder stays off in this executable.
        QVERIFY(!FeatureTelemetry::instance().isEnabled());
        // The source reports no connection, which is what makes telemetryOnline() false at the
        // end.
        auto source = std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none});
        ConnectivityService::instance().setSourceForTesting(source);
        // Kept so that it can be put back: the variable belongs to the whole process, and other
        // tests rely on telemetry being switched off.
        const QByteArray switchValue = qgetenv("LECTORIO_TELEMETRY_OFF");
        qunsetenv("LECTORIO_TELEMETRY_OFF");
        const std::shared_ptr<BootStores> stores = dailyStores();
        OnboardingStore onboarding;
        runWithin(_bootAfterFirstFrame(stores, buildRouter(onboarding), std::make_shared<BootDiagnostics>(), {}), 20s);
        // Restored before the first check that follows, because a failed check returns from the
        // function and would leave the switch unset.
        qputenv("LECTORIO_TELEMETRY_OFF", switchValue);
        QVERIFY(TelemetryOnlineFlush::instance().isWatching());
        // Polled because the watcher asks its source asynchronously; exactly one check is expected
        // from starting it.
        QTRY_COMPARE(source->checks, 1);
        QVERIFY(!telemetryOnline());
    }
};

LECTORIO_TEST(AfterFirstFramePhaseTest)
#include "after_first_frame_phase_test.moc"
