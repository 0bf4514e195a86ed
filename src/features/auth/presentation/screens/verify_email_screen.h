#pragma once

// "/verify-email": hosts the code form and, once the code is accepted, hands
// the user to the post-sign-in routing.

#include "utils/one_shot_timer.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AppServices;
class EmailVerificationForm;
class OnboardingStore;
class Router;

class VerifyEmailScreen final : public QWidget {
    Q_OBJECT
public:
    VerifyEmailScreen(AppServices &services, Router &router, QString email, QString flow,
                      OneShotTimers timers = eventLoopTimers(), QWidget *parent = nullptr);

    [[nodiscard]] EmailVerificationForm *form() const { return _form; }

private:
    static QCoro::Task<> onVerified(QPointer<Router> router, QPointer<OnboardingStore> onboarding, QString flow);

    EmailVerificationForm *_form;
};

} // namespace lectorio
