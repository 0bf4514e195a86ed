/*
 * Settles who is signed in and which namespace that user's data lives in. The auth store must be
 * initialized before its user id is read, and the grace check may end the session, so the id is
 * then read afresh from the backend client. Without a user the phase ends there; otherwise the
 * namespace is set, guest data is merged into it and sync starts in the background.
 */
#include "bootstrap/boot_session_phase.h"

#include "bootstrap/boot_guard.h"
#include "bootstrap/user_session_lifecycle.h"
#include "services/onboarding/onboarding_store.h"
#include "services/backend/backend_client.h"
#include "services/session/offline_grace_service.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "services/sync/sync_service.h"
#include "shared/state/auth_store.h"
#include "utils/async.h"

namespace lectorio {

namespace {

QCoro::Task<> initializeOnboarding(QPointer<OnboardingStore> store)
{
    if (store)
        co_await store->initialize();
}

QCoro::Task<> initializeAuth(QPointer<AuthStore> store)
{
    // The store's initialize is an ordinary call; the coroutine around it gives it the shape of a
    // step and carries an exception to the step runner.
    if (store)
        store->initialize();
    co_return;
}

QCoro::Task<> enforceOfflineGrace(QString userId)
{
    OfflineGraceService &grace = OfflineGraceService::instance();
    // Seeding comes first, so that the window check below has a record to judge for a user who had
    // none.
    co_await grace.seedIfMissing(userId);
    if (!co_await grace.isWithinGraceWindow(userId))
        co_await SupabaseService::instance().client().auth().signOut();
}

} // namespace

QCoro::Task<> bootSession(QPointer<OnboardingStore> onboarding, QPointer<AuthStore> auth, BootDeadline &deadline,
                          BootDiagnostics &diagnostics)
{
    co_await bootStep(QStringLiteral("legacyNamespaceMigration"), [] { return UserSession::migrateLegacyDataToAdminUser(); },
                      deadline, diagnostics);
    co_await bootStep(QStringLiteral("onboardingFlag"), bootAction(initializeOnboarding, onboarding),
                      deadline, diagnostics, {.critical = true});
    co_await bootStep(QStringLiteral("authStore"), bootAction(initializeAuth, auth), deadline, diagnostics);

    // A store that is gone gives an empty id, which skips the grace check.
    const QString signedIn = auth ? auth->userId() : QString();
    if (!signedIn.isEmpty())
        co_await bootStep(QStringLiteral("offlineGrace"), bootAction(enforceOfflineGrace, signedIn), deadline,
                          diagnostics);

    // A sign-out by the grace check shows here.
    SupabaseService &backend = SupabaseService::instance();
    const QString userId = backend.isInitialized() ? backend.client().auth().currentUserId() : QString();
    if (userId.isEmpty())
        co_return;
    // The namespace has to be set before it is read on the next line, as the merge below takes it
    // as its target.
    UserSession::setFromSupabaseUserId(userId);
    const QString ns = UserSession::currentNamespace();
    co_await bootStep(QStringLiteral("namespaceMigration"), bootAction(&mergeGuestDataInto, ns),
                      deadline, diagnostics);
    // Detached, so sync neither delays the boot nor uses up its budget.
    startDetached(SyncService::instance().initialize());
}

} // namespace lectorio
