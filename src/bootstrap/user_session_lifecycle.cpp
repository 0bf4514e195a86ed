/*
 * Moves the program's local data over to the account that each auth change names. Changes arrive
 * through subscribe, wait in a queue filled by enqueue, and are worked off one at a time by drain,
 * which passes each to handle. There the namespace is switched, guest data merged, the stores
 * reloaded, the home widget pushed and the syncs started, in that order. The work itself sits in a
 * set of step functions that defaultSteps fills. A step that throws is logged and the next one
 * still runs.
 */
#include "bootstrap/user_session_lifecycle.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/reader_core/application/bible_location_store.h"
#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/journal/application/journal_store.h"
#include "features/review/application/review_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "services/ai_chat/ai_chat_conversations_sync.h"
#include "services/backend/backend_client.h"
#include "services/devotional/devotional_sync.h"
#include "services/library/library_recovery_service.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "services/sync/sync_service.h"
#include "services/widgets/widget_bridge_service.h"
#include "shared/state/asset_pack_store.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {

namespace {

// The target when no user is signed in. A signed-in user's target is "user_" plus the id, so id
// "abc" gives "user_abc".
const QString kSignedOutNamespace = QStringLiteral("user_1");

// One store's reload method, skipped when the store is gone.
template <auto Member, auto Method> QCoro::Task<> reloadMember(SessionLifecycleStores stores)
{
    // Member selects the guarded pointer and Method the reload to await on it. The stores are
    // taken by value, so the coroutine keeps its own copy while it is suspended.
    if (auto *store = (stores.*Member).data())
        co_await (store->*Method)();
}

QCoro::Task<> reloadStudyData(SessionLifecycleStores stores) { co_await BibleStudyStoreLifecycle::initialize(stores.study); }

QCoro::Task<> reloadReviewStore(SessionLifecycleStores) { co_await ReviewStore::instance().initialize(); }

QCoro::Task<> reloadPathProgress(SessionLifecycleStores) { co_await PathProgressStore::instance().initialize(); }

QCoro::Task<> reloadTriviaProgress(SessionLifecycleStores) { co_await TriviaProgressStore::instance().initialize(); }

QCoro::Task<> reloadConfessionHighlights(SessionLifecycleStores) { co_await ConfessionHighlightStore::instance().reload(); }

QCoro::Task<> repushHomeWidget(SessionLifecycleStores stores)
{
    co_await WidgetBridgeService::instance().rebuildAndPush(stores.widgetPreferences, stores.reminderPreferences);
}

void startAssetPackCheck(SessionLifecycleStores stores)
{
    if (stores.assetPacks)
        startDetached(stores.assetPacks->downloadMissing());
}

void startDeviceRegistration(SessionLifecycleStores) { startDetached(SyncService::instance().initialize()); }

void startStudyPull(SessionLifecycleStores stores)
{
    startDetached(SyncService::instance().pullAndRefresh(stores.study.data()));
}

void resumeStudyPush(SessionLifecycleStores) { SyncService::instance().resumePendingPush(); }

void startAssistantConversationsPull(SessionLifecycleStores)
{
    startDetached(AiChatConversationsSync::instance().pullAndMerge());
}

void startDevotionalPull(SessionLifecycleStores) { startDetached(DevotionalSync::instance().pullAndMerge()); }

void startLibraryBackfill(SessionLifecycleStores) { LibraryRecoveryService::instance().startBackfillInstalledToServer(); }

// Call this only inside a catch block: it reads the exception from std::current_exception, which
// is null elsewhere.
void logStepFailure(const QString &what, const QString &ns)
{
    qWarning().noquote() << "[lifecycle] " + what + " failed for " + ns + ": "
            + describeException(std::current_exception());
}

// Holds the one attached lifecycle, created empty on first use. It returns a reference so that
// attachUserSessionLifecycle can replace the content.
std::unique_ptr<UserSessionLifecycle> &attachedLifecycle()
{
    static std::unique_ptr<UserSessionLifecycle> lifecycle;
    return lifecycle;
}

} // namespace

QCoro::Task<> mergeGuestDataInto(QString ns)
{
    // Should the merge throw, nothing is reported here and the exception reaches handle, which
    // logs it.
    const GuestMergeOutcome outcome = co_await UserSession::migrateAdminNamespaceTo(std::move(ns));
    // The user is told as of edits kept on two devices.
    SyncService::instance().reportKeptEdits(
        KeptEdits{.unreadableValues = outcome.unreadableValues,
                  .replacedSettings = outcome.replacedSettings,
                  .topics = outcome.keptTopics});
}

UserSessionLifecycle::Steps UserSessionLifecycle::defaultSteps()
{
    using S = SessionLifecycleStores;
    Steps steps;
    steps.checkAssetPacks = startAssetPackCheck;
    steps.migrate = mergeGuestDataInto;
    // Kept apart from the reloads below because its failure needs more than a log line: handle
    // then unloads the study store.
    steps.reloadStudy = reloadStudyData;
    // Awaited one after another in this order, so a slow reload delays those after it.
    steps.reloads = {
        reloadMember<&S::location, &BibleLocationStore::initialize>,
        reloadMember<&S::confessionReader, &ConfessionReaderStore::reload>,
        reloadConfessionHighlights,
        reloadMember<&S::personalLetterRefs, &PersonalLetterRefsStore::reload>,
        reloadMember<&S::personalHymnRefs, &PersonalHymnRefsStore::reload>,
        reloadMember<&S::personalLetterTopics, &PersonalLetterTopicsStore::reload>,
        reloadMember<&S::topicScanResults, &TopicScanResultsStore::reload>,
        reloadMember<&S::journal, &JournalStore::load>,
        reloadMember<&S::widgetPreferences, &WidgetPreferencesStore::initialize>,
        reloadMember<&S::reminderPreferences, &ReminderPreferencesStore::initialize>,
        reloadMember<&S::devotionalProfile, &DevotionalProfileStore::initialize>,
        reloadMember<&S::devotionalReadingPlan, &DevotionalReadingPlanStore::initialize>,
        reloadMember<&S::devotionalStreak, &DevotionalStreakStore::initialize>,
        reloadReviewStore,
        reloadPathProgress,
        reloadTriviaProgress,
        reloadMember<&S::aiChatConversations, &AiChatConversationsStore::reload>,
    };
    steps.repushWidget = repushHomeWidget;
    // These are started in this order but not awaited; the tasks they start may overlap.
    steps.syncs = {startDeviceRegistration, startStudyPull, resumeStudyPush, startAssistantConversationsPull,
                   startDevotionalPull, startLibraryBackfill};
    return steps;
}

UserSessionLifecycle::UserSessionLifecycle(SessionLifecycleStores stores, Steps steps, QObject *parent)
    : QObject(parent), _stores(std::move(stores)), _steps(std::move(steps))
{
}

// Lets at most one drain run. If A signs in, signs out and B signs in while A is still being
// handled, the three entries are handled in turn, and none is merged or dropped.
void UserSessionLifecycle::enqueue(std::optional<QString> userId)
{
    _queue.push_back(std::move(userId));
    if (_running)
        return;
    _running = true;
    startDetached(drain(this));
}

void UserSessionLifecycle::subscribe(BackendAuth &auth)
{
    connect(&auth, &BackendAuth::authStateChanged, this, [this](const AuthState &state) {
        std::optional<QString> userId;
        // A session with an empty user id counts as signed out.
        if (state.session && !state.session->user.id.isEmpty())
            userId = state.session->user.id;
        enqueue(std::move(userId));
    });
}

// Takes a guarded pointer instead of using this, because the lifecycle can be deleted while a
// handler is suspended.
QCoro::Task<> UserSessionLifecycle::drain(QPointer<UserSessionLifecycle> self)
{
    while (self && !self->_queue.empty()) {
        std::optional<QString> userId = std::move(self->_queue.front());
        // The entry is removed before the await, so changes that arrive meanwhile simply line up
        // behind it.
        self->_queue.pop_front();
        // handle uses self before it makes any check of its own, so it relies on the loop's test
        // just above.
        co_await handle(self, std::move(userId));
    }
    // Nothing is awaited between finding the queue empty and this reset, so no entry can arrive in
    // between and be left waiting.
    if (self)
        self->_running = false;
}

QCoro::Task<> UserSessionLifecycle::handle(QPointer<UserSessionLifecycle> self, std::optional<QString> userId)
{
    // Copies, so that the steps stay valid should the lifecycle be dropped meanwhile.
    const SessionLifecycleStores stores = self->_stores;
    const Steps steps = self->_steps;
    const QString target = userId ? QStringLiteral("user_") + *userId : kSignedOutNamespace;
    Q_EMIT self->handlerStarted(target);

    try {
        // Runs for any signed-in user, even when the namespace stays the same.
        if (userId && steps.checkAssetPacks)
            steps.checkAssetPacks(stores);
    } catch (...) {
        logStepFailure(QStringLiteral("asset pack check"), target);
    }

    // A change that names the current namespace again, such as a repeated event for the same user,
    // skips the merge, the reloads, the widget push and the syncs and goes straight to
    // handlerFinished.
    if (target != UserSession::currentNamespace()) {
        // The switch comes before the merge and stays in force if the merge throws. Signing out
        // has no merge, as there is no account to receive the guest data.
        UserSession::setFromSupabaseUserId(userId);
        if (userId) {
            try {
                co_await steps.migrate(target);
            } catch (...) {
                // The handler goes on, so the previous user's data never stays.
                logStepFailure(QStringLiteral("namespace migration"), target);
            }
        }
        // The lifecycle may have been deleted during any await, so self is tested again after each
        // one. If it is gone, the remaining steps are dropped and handlerFinished isn't emitted.
        if (!self)
            co_return;

        try {
            co_await steps.reloadStudy(stores);
        } catch (...) {
            logStepFailure(QStringLiteral("namespace reload"), target);
            // Not loaded and without a namespace: no pull or save may write it over the user's data.
            if (stores.study)
                BibleStudyStoreLifecycle::unload(*stores.study);
        }
        for (const Step &reload : steps.reloads) {
            if (!self)
                co_return;
            // Each reload has its own try, so one store that fails doesn't keep the later ones on
            // the previous user's data.
            try {
                co_await reload(stores);
            } catch (...) {
                logStepFailure(QStringLiteral("store reload"), target);
            }
        }
        if (!self)
            co_return;
        // Comes after the reloads because the push is given the widget and reminder preference
        // stores, which were reloaded just before.
        try {
            co_await steps.repushWidget(stores);
        } catch (...) {
            logStepFailure(QStringLiteral("widget repush"), target);
        }
        if (!self)
            co_return;
        // Syncs start only for a signed-in user and after every reload has been tried. They aren't
        // awaited, so handlerFinished doesn't mean that they are done.
        if (userId)
            for (const Start &sync : steps.syncs) {
                try {
                    sync(stores);
                } catch (...) {
                    logStepFailure(QStringLiteral("sync start"), target);
                }
            }
    }
    // Also emitted when steps have failed; it tells that the handler ended, not that everything
    // loaded.
    if (self)
        Q_EMIT self->handlerFinished(target);
}

void attachUserSessionLifecycle(SessionLifecycleStores stores)
{
    // The old lifecycle goes first, and its auth connection with it, so one auth change isn't
    // queued by two lifecycles. A handler of the old one that is still suspended stops at its next
    // test of self.
    attachedLifecycle().reset();
    attachedLifecycle() = std::make_unique<UserSessionLifecycle>(std::move(stores));
    attachedLifecycle()->subscribe(SupabaseService::instance().client().auth());
}

} // namespace lectorio
