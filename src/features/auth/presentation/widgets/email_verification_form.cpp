/*
 * Runs two requests against the auth store, one to check a code and one to send a new one, each as
 * a detached coroutine with its own flag. verify() and resend() test the guards and set the flag;
 * the static coroutines await the answer and touch the form only if it still exists. refresh()
 * turns the flags, the cooldown and the message into the state of the widgets, so it has to follow
 * a change to any of them. The cooldown is a chain of one-shot timers that ends at zero.
 */
#include "features/auth/presentation/widgets/email_verification_form.h"

#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_code_field.h"
#include "features/auth/presentation/widgets/auth_form_return.h"
#include "features/auth/presentation/widgets/sign_in_footer.h"
#include "shared/desktop/focus_on_arrival.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace lectorio {

EmailVerificationForm::EmailVerificationForm(AuthStore &auth, QString email, Verified onVerified, bool sendCodeOnOpen,
                                             OneShotTimers timers, QWidget *parent)
    : QWidget(parent), _auth(&auth), _email(std::move(email)), _onVerified(std::move(onVerified)), _timer(timers())
{
    setObjectName(QStringLiteral("EmailVerificationForm"));
    auto *layout = flushColumn(this, 14);
    layout->addWidget(new KitText(QStringLiteral("Enter the code we emailed to ") + _email + QStringLiteral("."),
                                  {.font = kitFont(15), .colour = &AppColors::textSecondary}));
    _code = new AuthCodeField(QStringLiteral("Code"));
    submitOnReturn(*this, {_code}, [this] { verify(); });
    layout->addWidget(_code->withLabel());
    _verify = new AuthPrimaryButton(QStringLiteral("Verify"), [this] { verify(); });
    layout->addWidget(_verify);
    _resend = authTextButton(QStringLiteral("Resend code"), [this] { resend(); });
    layout->addWidget(_resend, 0, Qt::AlignHCenter);
    _errorText = new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textSecondary,
                                         .alignment = Qt::AlignHCenter | Qt::AlignTop});
    layout->addWidget(_errorText);
    focusOnArrival(*_code);
    if (sendCodeOnOpen) {
        // After the first frame: the page shows before the request goes out.
        QPointer<EmailVerificationForm> self(this);
        deferCall(this, [self] {
            if (self)
                self->resend();
        });
    } else {
        // The backend mailed a code just before this form opened.
        startCooldown();
    }
    // startCooldown() has already refreshed, but the deferred branch has not: this call hides the
    // empty message and sets the first state there too.
    refresh();
}

EmailVerificationForm::~EmailVerificationForm() = default;

void EmailVerificationForm::refresh()
{
    _code->setEnabled(!_verifying);
    _verify->setBusy(_verifying);
    // At 60 the label reads "Resend code in 60s", at 1 it still counts, and at 0 the plain label
    // returns and the button can be enabled.
    _resend->setText(_cooldown < 1 ? QStringLiteral("Resend code")
                                   : QStringLiteral("Resend code in %1s").arg(_cooldown));
    _resend->setEnabled(_cooldown <= 0 && !_verifying && !_resending);
    _errorText->setText(_error.value_or(QString()));
    _errorText->setVisible(_error.has_value());
}

void EmailVerificationForm::startCooldown()
{
    // Dropping a pending tick first keeps a single chain running; two chains would count down at
    // double speed.
    _timer->stop();
    _cooldown = kCooldownSeconds;
    refresh();
    _timer->start(kTick, [this] { onTick(); });
}

void EmailVerificationForm::onTick()
{
    --_cooldown;
    refresh();
    // The tick that brings the count to 0 refreshes the label but does not start the timer again,
    // so a full cooldown takes 60 ticks.
    if (_cooldown > 0)
        _timer->start(kTick, [this] { onTick(); });
}

void EmailVerificationForm::verify()
{
    // Return in the code field can call this as well as the button, so a check already under way
    // is caught here.
    if (_verifying)
        return;
    const QString code = _code->text().trimmed();
    // A code that is too short is answered on the spot, without a request to the store.
    if (code.size() < AuthCodeField::kMinDigits) {
        _error = QStringLiteral("Enter the full code from your email.");
        refresh();
        return;
    }
    _verifying = true;
    _error.reset();
    refresh();
    startDetached(runVerify(this, code));
}

QCoro::Task<> EmailVerificationForm::runVerify(QPointer<EmailVerificationForm> self, QString code)
{
    // Reading self without a check is fine up to the first co_await, because a QCoro task starts
    // running inside the call made by verify(). After the await it must be tested again.
    QPointer<AuthStore> auth = self->_auth;
    if (!auth)
        co_return;
    QCoro::Task<std::optional<QString>> verifying = auth->verifyEmailOtp(self->_email, code);
    const std::optional<QString> failure = co_await std::move(verifying);
    if (!self)
        co_return;
    // An empty optional means the code was accepted; otherwise it holds the text to show.
    if (!failure) {
        // Still verifying while the host moves on.
        Verified onVerified = self->_onVerified;
        // Called through the local copy: the host may delete the form while this awaits, and
        // _onVerified would go with it, along with whatever its closure captured.
        if (onVerified) {
            QCoro::Task<> continuing = onVerified();
            co_await std::move(continuing);
        }
        co_return;
    }
    // Only a failure unlocks the form, so the user can correct the code and try again.
    self->_verifying = false;
    self->_error = failure;
    self->refresh();
}

void EmailVerificationForm::resend()
{
    // A resend is also refused while a code is being checked, since a new one could replace it
    // midway.
    if (_cooldown >= 1 || _verifying || _resending)
        return;
    _resending = true;
    _error.reset();
    refresh();
    startDetached(runResend(this));
}

QCoro::Task<> EmailVerificationForm::runResend(QPointer<EmailVerificationForm> self)
{
    QPointer<AuthStore> auth = self->_auth;
    if (!auth)
        co_return;
    QCoro::Task<std::optional<QString>> sending = auth->resendEmailOtp(self->_email);
    const std::optional<QString> failure = co_await std::move(sending);
    if (!self)
        co_return;
    // Cleared before either path below, because both end in refresh(), which keeps the button
    // disabled as long as this is set.
    self->_resending = false;
    if (!failure) {
        // Only a code that was sent starts the cooldown; after a failure the user can ask again
        // straight away.
        self->startCooldown();
        co_return;
    }
    self->_error = failure;
    self->refresh();
}

} // namespace lectorio
