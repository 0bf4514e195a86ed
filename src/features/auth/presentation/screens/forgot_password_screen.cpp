/*
 * Runs a two-step password reset on one page: the first step has a code sent to an e-mail address,
 * the second takes that code with a new password. Both steps are built up front, and refresh()
 * picks the visible one from shared state: whether a code was sent, whether a request is running
 * and the last error. The public actions check the input and set the busy flag, then start a
 * detached coroutine that asks the AuthStore and writes the outcome back if the page still exists.
 */
#include "features/auth/presentation/screens/forgot_password_screen.h"

#include "features/auth/presentation/post_sign_in_router.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_code_field.h"
#include "features/auth/presentation/widgets/auth_form_return.h"
#include "features/auth/presentation/widgets/auth_page_frame.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/sign_in_footer.h"
#include "services/onboarding/onboarding_store.h"
#include "shared/app/app_services.h"
#include "shared/desktop/focus_on_arrival.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lectorio {

ForgotPasswordScreen::ForgotPasswordScreen(AppServices &services, Router &router, QWidget *parent)
    : QWidget(parent), _services(services), _router(&router)
{
    setObjectName(QStringLiteral("ForgotPasswordScreen"));
    auto *frame = new AuthPageFrame(QStringLiteral("Reset password"), AuthPageFrame::backWhenPoppable(router), this);
    auto *layout = flushColumn(this);
    layout->addWidget(frame);
    QVBoxLayout *column = frame->column();

    _explanation = new KitText(QString(), {.font = kitFont(15), .colour = &AppColors::textSecondary});
    column->addWidget(_explanation);

    _firstStep = new QWidget;
    auto *first = flushColumn(_firstStep, 16);
    _email = new AuthTextField(QStringLiteral("Email"), AuthTextField::Kind::email);
    first->addWidget(_email);
    _send = new AuthPrimaryButton(QStringLiteral("Send reset code"), [this] { sendCode(); });
    first->addWidget(_send);
    column->addWidget(_firstStep);

    _secondStep = new QWidget;
    auto *second = flushColumn(_secondStep, 16);
    _code = new AuthCodeField(QStringLiteral("Reset code"));
    second->addWidget(labelledAuthField(QStringLiteral("Reset code"), _code));
    _password = new AuthTextField(QStringLiteral("New password"), AuthTextField::Kind::password);
    second->addWidget(_password);
    _reset = new AuthPrimaryButton(QStringLiteral("Reset password"), [this] { reset(); });
    second->addWidget(_reset);
    _resend = authTextButton(QStringLiteral("Resend code"), [this] { sendCode(); });
    second->addWidget(_resend, 0, Qt::AlignHCenter);
    column->addWidget(_secondStep);
    submitOnReturn(*this, {_email->edit()}, [this] { sendCode(); });
    focusOnArrival(*_email->edit());
    submitOnReturn(*this, {_code, _password->edit()}, [this] { reset(); });

    _errorText = new AuthErrorText;
    column->addWidget(_errorText);
    column->addStretch(1);
    // Must stay last: refresh() touches the widgets of both steps, so all of them have to exist by
    // now.
    refresh();
}

void ForgotPasswordScreen::refresh()
{
    // The address is read from the first step's field, which keeps its text while hidden. That
    // field is the one place the address is held, for resending and for the reset as well.
    _explanation->setText(_codeSent ? QStringLiteral("Enter the code we emailed to ") + _email->text().trimmed() +
                                          QStringLiteral(" and choose a new password.")
                                    : QStringLiteral("Enter your account email and we'll send you a reset code."));
    _firstStep->setVisible(!_codeSent);
    _secondStep->setVisible(_codeSent);
    _send->setBusy(_busy);
    _reset->setBusy(_busy);
    _resend->setEnabled(!_busy);
    _errorText->setMessage(_error);
}

void ForgotPasswordScreen::sendCode()
{
    // The send button, the resend button and the Return key all end here, so this guard is what
    // keeps a second request from starting while one is pending.
    if (_busy)
        return;
    const QString email = _email->text().trimmed();
    if (email.isEmpty()) {
        _error = QStringLiteral("Enter your account email.");
        refresh();
        return;
    }
    _busy = true;
    _error.reset();
    refresh();
    startDetached(runSendCode(this, email));
}

QCoro::Task<> ForgotPasswordScreen::runSendCode(QPointer<ForgotPasswordScreen> self, QString email)
{
    // This part runs before the coroutine first suspends, still inside the caller, so self needs
    // no check until after the wait.
    QPointer<AuthStore> auth(&self->_services.authStore());
    QCoro::Task<std::optional<QString>> sending = auth->sendPasswordReset(email);
    const std::optional<QString> failure = co_await std::move(sending);
    if (!self)
        co_return;
    self->_busy = false;
    // Success carries no value, so this also clears an older error. A failed resend leaves
    // _codeSent true: the second step stays open with the error below it.
    self->_error = failure;
    if (!failure)
        self->_codeSent = true;
    self->refresh();
    // The address's field is gone with its step: the keys go on to the code.
    if (!failure)
        self->_code->setFocus(Qt::OtherFocusReason);
}

void ForgotPasswordScreen::reset()
{
    if (_busy)
        return;
    const QString code = _code->text().trimmed();
    // The code is checked before the password, so when both are too short the message speaks of
    // the code alone.
    if (code.size() < AuthCodeField::kMinDigits) {
        _error = QStringLiteral("Enter the full code from your email.");
        refresh();
        return;
    }
    const QString password = _password->text();
    // The password is not trimmed: six letters with a space on either side count as 8 and pass.
    // The size is in UTF-16 units, and the message below spells out the same 8 as
    // kMinPasswordLength, so the two change together.
    if (password.size() < kMinPasswordLength) {
        _error = QStringLiteral("New password must be at least 8 characters.");
        refresh();
        return;
    }
    _busy = true;
    _error.reset();
    refresh();
    startDetached(runReset(this, _email->text().trimmed(), code, password));
}

QCoro::Task<> ForgotPasswordScreen::runReset(QPointer<ForgotPasswordScreen> self, QString email, QString code,
                                             QString password)
{
    // Both stores are taken from the page now, because the page may be gone once the request has
    // been awaited.
    QPointer<AuthStore> auth(&self->_services.authStore());
    QPointer<OnboardingStore> onboarding(&self->_services.onboardingStore());
    QCoro::Task<std::optional<QString>> resetting = auth->resetPassword(email, code, password);
    const std::optional<QString> failure = co_await std::move(resetting);
    if (!self)
        co_return;
    if (failure) {
        // Clearing the flag lets the user correct the code or password and submit again; the
        // fields keep what was typed.
        self->_busy = false;
        self->_error = failure;
        self->refresh();
        co_return;
    }
    // Signed in with the new password; the page is left busy.
    QCoro::Task<> finishing = PostSignInRouter::finishOnboarding(onboarding);
    co_await std::move(finishing);
    // The page may have closed during this second wait as well, and the router is tracked apart
    // from it, so both are checked again.
    if (self && self->_router)
        self->_router->go(QStringLiteral("/bible"));
}

} // namespace lectorio
