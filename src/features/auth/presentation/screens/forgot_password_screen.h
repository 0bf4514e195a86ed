/*
 * Declares the reset page with its widgets and the small state that decides what they show. The
 * public actions are the same ones the buttons run, and the read-only accessors expose the widgets
 * and that state.
 */
#pragma once

// "/forgot-password": a reset code mailed to the address, then the code and
// a new password, which also signs the user in.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;

namespace lectorio {

class AppServices;
class AuthCodeField;
class AuthErrorText;
class AuthPrimaryButton;
class AuthTextField;
class KitText;
class Router;

class ForgotPasswordScreen final : public QWidget {
    Q_OBJECT
public:
    // Compared with the untrimmed password before any request is made.
    static constexpr int kMinPasswordLength = 8;

    ForgotPasswordScreen(AppServices &services, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] AuthTextField *emailField() const { return _email; }
    [[nodiscard]] AuthCodeField *codeField() const { return _code; }
    [[nodiscard]] AuthTextField *passwordField() const { return _password; }
    [[nodiscard]] AuthPrimaryButton *sendButton() const { return _send; }
    [[nodiscard]] AuthPrimaryButton *resetButton() const { return _reset; }
    [[nodiscard]] QPushButton *resendButton() const { return _resend; }
    [[nodiscard]] bool codeSent() const { return _codeSent; }
    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] const std::optional<QString> &message() const { return _error; }

    void sendCode();
    void reset();

private:
    void refresh();
    // Static and given a QPointer by value, so that the coroutine can outlive the page and notice
    // that it has.
    static QCoro::Task<> runSendCode(QPointer<ForgotPasswordScreen> self, QString email);
    static QCoro::Task<> runReset(QPointer<ForgotPasswordScreen> self, QString email, QString code, QString password);

    AppServices &_services;
    QPointer<Router> _router;
    KitText *_explanation;
    QWidget *_firstStep;
    QWidget *_secondStep;
    AuthTextField *_email;
    AuthCodeField *_code;
    AuthTextField *_password;
    AuthPrimaryButton *_send;
    AuthPrimaryButton *_reset;
    QPushButton *_resend;
    AuthErrorText *_errorText;
    // Turns true after the first successful send and never back, so the page does not return to
    // the address step.
    bool _codeSent = false;
    bool _busy = false;
    // Holds input errors and the store's failures alike; empty means that no error is shown.
    std::optional<QString> _error;
};

} // namespace lectorio
