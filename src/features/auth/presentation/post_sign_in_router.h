#pragma once

// Where every successful sign-in or sign-up ends: onboarding completed, then
// the reader.

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class OnboardingStore;
class Router;

class PostSignInRouter final {
public:
    // A signed-in user with an existing account.
    static QCoro::Task<> routeWithRouter(QPointer<Router> router, QPointer<OnboardingStore> onboarding);
    // An account the sign-up or verification page has just made.
    static QCoro::Task<> routeNewAccountWithRouter(QPointer<Router> router, QPointer<OnboardingStore> onboarding);
    // Reports the existing-account completion when onboarding was not
    // complete, then marks it complete.
    static QCoro::Task<> finishOnboarding(QPointer<OnboardingStore> onboarding);
};

} // namespace lectorio
