/*
 * Builds the page around the code form and gives the form a callback that starts the routing after
 * a successful check. The callback holds guarded pointers to the router and the onboarding store,
 * not the screen, so routing does not depend on the page still being there when navigation
 * replaces it.
 */
#include "features/auth/presentation/screens/verify_email_screen.h"

#include "features/auth/presentation/post_sign_in_router.h"
#include "features/auth/presentation/widgets/auth_page_frame.h"
#include "features/auth/presentation/widgets/email_verification_form.h"
#include "services/onboarding/onboarding_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

VerifyEmailScreen::VerifyEmailScreen(AppServices &services, Router &router, QString email, QString flow,
                                     OneShotTimers timers, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VerifyEmailScreen"));
    auto *frame = new AuthPageFrame(QStringLiteral("Verify your email"), AuthPageFrame::backWhenPoppable(router), this);
    auto *layout = flushColumn(this);
    layout->addWidget(frame);
    QPointer<Router> guardedRouter(&router);
    QPointer<OnboardingStore> onboarding(&services.onboardingStore());
    // A plain lambda, not a coroutine: it passes its captures by value to the static function,
    // whose frame then keeps its own copies across suspensions.
    EmailVerificationForm::Verified verified = [guardedRouter, onboarding, flow] {
        return onVerified(guardedRouter, onboarding, flow);
    };
    _form = new EmailVerificationForm(services.authStore(), std::move(email), std::move(verified),
                                      flow == QLatin1String("signin"), std::move(timers));
    frame->column()->addWidget(_form);
    frame->column()->addStretch(1);
}

QCoro::Task<> VerifyEmailScreen::onVerified(QPointer<Router> router, QPointer<OnboardingStore> onboarding, QString flow)
{
    // Exact match: "signin", an empty string or any other flow takes the routing for an existing
    // account.
    if (flow == QLatin1String("signup")) {
        QCoro::Task<> routing = PostSignInRouter::routeNewAccountWithRouter(router, onboarding);
        co_await std::move(routing);
    } else {
        QCoro::Task<> routing = PostSignInRouter::routeWithRouter(router, onboarding);
        co_await std::move(routing);
    }
}

} // namespace lectorio
