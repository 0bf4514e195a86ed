#include "bootstrap/app_bootstrap.h"

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "bootstrap/app_composition.h"
#include "bootstrap/boot_after_first_frame_phase.h"
#include "bootstrap/boot_failure_screen.h"
#include "bootstrap/boot_guard.h"
#include "bootstrap/boot_platform_phase.h"
#include "bootstrap/boot_session_phase.h"
#include "bootstrap/boot_stores.h"
#include "bootstrap/boot_stores_phase.h"
#include "bootstrap/first_frame_watcher.h"
#include "bootstrap/user_session_lifecycle.h"
#include "config/app_paths.h"
#include "features/admin/application/admin_access.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_providers.h"
#include "features/reader_core/application/bible_location_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/journal/application/journal_store.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "platform/preference_store.h"
#include "platform/data_folder_owner.h"
#include "routes/app_router.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/asset_pack_store.h"
#include "shared/desktop/desktop_window_io.h"
#include "services/session/supabase_service.h"
#include "shared/state/auth_store.h"
#include "utils/async.h"
#include "utils/stack_trace.h"

#include <QDebug>
#include <QDir>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr auto kBootBudget = 25s;

// Opened by the first boot that reaches it; a retried boot into the same
// data folder keeps it (and makes it the shared store again), a boot into
// another folder opens that folder's.
std::unique_ptr<PreferenceStore> &openedPreferences()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

void openPreferences()
{
    const QString path = preferencesPath();
    if (!openedPreferences() || openedPreferences()->path() != path) {
        const QString folder = appDataDir();
        if (!QDir().mkpath(folder))
            throw PreferenceFileError(folder, PreferenceFileError::Problem::unwritable,
                                      "the data folder cannot be created");
        openedPreferences() = PreferenceStore::open(path);
    }
    PreferenceStore::setInstance(openedPreferences().get());
}

// The stores that read per-user keys, as the container hands them out.
SessionLifecycleStores lifecycleStoresOf(AppServices &services)
{
    return {
        .assetPacks = &services.assetPackStore(),
        .location = &services.featureStore<BibleLocationStore>(),
        .study = &services.bibleStudyStore(),
        .confessionReader = &services.featureStore<ConfessionReaderStore>(),
        .journal = &services.featureStore<JournalStore>(),
        .personalHymnRefs = &services.personalHymnRefsStore(),
        .personalLetterRefs = &services.personalLetterRefsStore(),
        .personalLetterTopics = &services.personalLetterTopicsStore(),
        .reminderPreferences = &services.reminderPreferencesStore(),
        .topicScanResults = &services.featureStore<TopicScanResultsStore>(),
        .widgetPreferences = &services.widgetPreferencesStore(),
        .devotionalProfile = &services.devotionalProfileStore(),
        .devotionalReadingPlan = &services.devotionalReadingPlanStore(),
        // The instance itself: the container's accessor would start its load here, before the first frame.
        .devotionalStreak = &DevotionalStreakStore::instance(),
        .aiChatConversations = &services.featureStore<AiChatConversationsStore>(),
    };
}

QCoro::Task<> attachLifecycle(std::shared_ptr<AppServices> services)
{
    attachUserSessionLifecycle(lifecycleStoresOf(*services));
    co_return;
}

QCoro::Task<bool> askWhetherAdmin()
{
    if (!SupabaseService::instance().isInitialized())
        co_return false;
    AdminBillingService service(SupabaseService::instance().client());
    co_return co_await service.isAdmin();
}

// The one admin check of the run, shared by the settings row and the dashboard's gate. It is
// asked again for every session begun: a code that proves the address may make an operator.
AdminAccessCheck adminAccessOf(AuthStore &auth)
{
    const auto signedIn = [&auth] {
        const QString id = auth.userId();
        return id.isEmpty() ? id : id + QLatin1Char('#') + QString::number(auth.sessionsBegun());
    };
    auto access = std::make_shared<AdminAccess>(signedIn, askWhetherAdmin);
    return [access] { return AdminAccess::check(access); };
}

// The dashboard's caches live as long as the run, over the backend once it is up.
AdminReportsSource adminReportsOfRun()
{
    struct Reports {
        std::optional<AdminBillingService> service;
        std::optional<AdminProviders> providers;
    };
    auto reports = std::make_shared<Reports>();
    return [reports]() -> std::shared_ptr<AdminProviders> {
        if (!reports->providers) {
            if (!SupabaseService::instance().isInitialized())
                return nullptr;
            reports->service.emplace(SupabaseService::instance().client());
            reports->providers.emplace(*reports->service);
        }
        // Each screen keeps the caches it watches alive.
        return {reports, &*reports->providers};
    };
}

QCoro::Task<> buildRouterInto(std::shared_ptr<std::shared_ptr<Router>> router, std::shared_ptr<AppServices> services)
{
    *router = buildRouter(*services, AppRouteServices{.adminAccess = adminAccessOf(services->authStore()), .adminReports = adminReportsOfRun()});
    co_return;
}

bool bootTraceRequested() { return qEnvironmentVariableIsSet("LECTORIO_BOOT_TRACE"); }

// For the start-up benchmark: every step's time, not only the slow ones.
void traceTimings(const BootDiagnostics &diagnostics)
{
    for (auto it = diagnostics.timings().cbegin(); it != diagnostics.timings().cend(); ++it)
        qInfo().noquote() << QStringLiteral("[boot] trace step %1 %2").arg(it.key()).arg(it.value().count(), 0, 'f', 3);
}

void mountFailure(const QPointer<MainWindow> &window, const BootDiagnostics &diagnostics)
{
    if (!window)
        return;
    window->setRootView(new BootFailureApp(diagnostics, [window] { return _boot(window); }));
}

// The trace names the first screen's route, which an installed program's
// check reads to see that it reached the reader.
void startAfterFirstFrame(MainWindow *window, std::shared_ptr<Router> router, std::function<QCoro::Task<>()> after)
{
    watchFirstFrame(window, [router = std::move(router), after = std::move(after)] {
        if (bootTraceRequested()) {
            qInfo().noquote() << "[boot] trace first frame";
            qInfo().noquote() << "[boot] trace route " + router->location();
        }
        startDetached(after());
    });
}

} // namespace

bool BootResult::isUsable() const
{
    return static_cast<bool>(router) && diagnostics && !diagnostics->hasCriticalFailure();
}

QCoro::Task<BootResult> bootstrapApp()
{
    BootDeadline deadline(kBootBudget);
    auto diagnostics = std::make_shared<BootDiagnostics>();
    // Every run, a retried one too: no store opens in a folder another program may own.
    holdDataFolder();
    openPreferences();

    co_await bootPlatform(deadline, *diagnostics);
    if (diagnostics->hasCriticalFailure())
        co_return BootResult{{}, {}, {}, diagnostics, afterFirstFrameOf({}, {}, diagnostics)};

    auto onboarding = std::make_unique<OnboardingStore>();
    auto auth = std::make_unique<AuthStore>();
    auth->setWindowFocuser(&focusDesktopWindow);
    const QPointer<OnboardingStore> onboardingRef(onboarding.get());
    const QPointer<AuthStore> authRef(auth.get());
    co_await bootSession(onboardingRef, authRef, deadline, *diagnostics);

    std::shared_ptr<BootStores> stores =
        co_await initializeStores(std::move(auth), deadline, *diagnostics, std::move(onboarding));

    auto services = std::make_shared<AppServices>();
    composeAppServices(*services, stores);
    co_await bootStep(QStringLiteral("sessionLifecycle"), bootAction(attachLifecycle, services), deadline,
                      *diagnostics);

    // Filled by the step; a late finisher writes into this shared slot only.
    auto router = std::make_shared<std::shared_ptr<Router>>();
    const bool routed = co_await bootStep(
        QStringLiteral("router"), bootAction(buildRouterInto, router, services), deadline, *diagnostics,
        {.critical = true});

    if (bootTraceRequested())
        traceTimings(*diagnostics);
    const std::shared_ptr<Router> started = routed ? *router : std::shared_ptr<Router>();
    co_return BootResult{started, stores, services, diagnostics, afterFirstFrameOf(stores, started, diagnostics)};
}

QCoro::Task<bool> _boot(QPointer<MainWindow> window)
{
    BootResult result;
    try {
        result = co_await bootstrapApp();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // A file or folder the failure screen names needs no stack to be understood.
        QString trace;
        try {
            std::rethrow_exception(error);
        } catch (const PreferenceFileError &) {
        } catch (const DataFolderInUse &) {
        } catch (...) {
            trace = "\n" + currentStackTrace();
        }
        qWarning().noquote() << "[boot] bootstrap threw: " + describeException(error) + trace;
        BootDiagnostics diagnostics;
        diagnostics.record(BootFailure(QStringLiteral("bootstrap"), BootFailureKind::threw, true, error));
        mountFailure(window, diagnostics);
        co_return false;
    }
    if (!result.isUsable()) {
        mountFailure(window, *result.diagnostics);
        co_return false;
    }
    if (!result.diagnostics->failures().isEmpty())
        qWarning().noquote() << "[boot] completed with warnings:\n" + result.diagnostics->summary();
    if (!window)
        co_return false;

    // Watched before the app is built, so that what the app defers to its first frame waits from the start.
    startAfterFirstFrame(window, result.router, result.afterFirstFrame);
    // Built inside the window: a tree moved into it afterwards would have all its widgets styled a second time.
    window->setRootView(new LectorioApp(result.router, *result.services, window), result.services);
    co_return true;
}

} // namespace lectorio
