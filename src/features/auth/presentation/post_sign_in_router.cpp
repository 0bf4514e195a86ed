/*
 * Completes onboarding first and opens the reader second, on the same path for new and existing
 * accounts. The QPointer arguments allow the store or the router to disappear while a task is
 * suspended.
 */
#include "features/auth/presentation/post_sign_in_router.h"

#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "shared/navigation/router.h"

namespace lectorio {

QCoro::Task<> PostSignInRouter::finishOnboarding(QPointer<OnboardingStore> onboarding)
{
    if (!onboarding)
        co_return;
    // Must be read before markComplete(), which changes the answer.
    if (!onboarding->completed())
        OnboardingTelemetry::instance().completedExistingAccount();
    QCoro::Task<> marking = onboarding->markComplete();
    co_await std::move(marking);
}

QCoro::Task<> PostSignInRouter::routeWithRouter(QPointer<Router> router, QPointer<OnboardingStore> onboarding)
{
    QCoro::Task<> finishing = finishOnboarding(onboarding);
    co_await std::move(finishing);
    // The router may have been destroyed during the wait above.
    if (router)
        router->go(QStringLiteral("/bible"));
}

QCoro::Task<> PostSignInRouter::routeNewAccountWithRouter(QPointer<Router> router, QPointer<OnboardingStore> onboarding)
{
    return routeWithRouter(router, onboarding);
}

} // namespace lectorio
