#pragma once

// Takes the code mailed to an address, verifies it through the auth store,
// offers "Resend code" behind a 60-second cooldown, and calls its host back
// once the code is accepted.

#include "utils/one_shot_timer.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace lectorio {

class AuthCodeField;
class AuthPrimaryButton;
class AuthStore;
class KitText;

class EmailVerificationForm final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCooldownSeconds = 60;
    static constexpr std::chrono::milliseconds kTick{1000};

    using Verified = std::function<QCoro::Task<>()>;
    EmailVerificationForm(AuthStore &auth, QString email, Verified onVerified, bool sendCodeOnOpen,
                          OneShotTimers timers = eventLoopTimers(), QWidget *parent = nullptr);
    ~EmailVerificationForm() override;

    [[nodiscard]] AuthCodeField *codeField() const { return _code; }
    [[nodiscard]] AuthPrimaryButton *verifyButton() const { return _verify; }
    [[nodiscard]] QPushButton *resendButton() const { return _resend; }
    [[nodiscard]] const std::optional<QString> &message() const { return _error; }
    [[nodiscard]] int cooldown() const { return _cooldown; }
    [[nodiscard]] bool isVerifying() const { return _verifying; }

    void verify();
    void resend();

private:
    void startCooldown();
    void onTick();
    void refresh();
    static QCoro::Task<> runVerify(QPointer<EmailVerificationForm> self, QString code);
    static QCoro::Task<> runResend(QPointer<EmailVerificationForm> self);

    QPointer<AuthStore> _auth;
    QString _email;
    Verified _onVerified;
    std::unique_ptr<OneShotTimer> _timer;
    AuthCodeField *_code;
    AuthPrimaryButton *_verify;
    QPushButton *_resend;
    KitText *_errorText;
    bool _verifying = false;
    // A resend answer is awaited: a second code would void the one being typed.
    bool _resending = false;
    int _cooldown = 0;
    std::optional<QString> _error;
};

} // namespace lectorio
