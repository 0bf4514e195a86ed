#pragma once

// Below the sign-in form: "Forgot password?", the page's message, and the
// links to sign up or go on as a guest. Its buttons stay active while busy.

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace lectorio {

class AuthErrorText;

struct SignInFooterActions {
    std::function<void()> forgotPassword;
    std::function<void()> signUp;
    std::function<void()> continueAsGuest;
};

class SignInFooter final : public QWidget {
    Q_OBJECT
public:
    explicit SignInFooter(SignInFooterActions actions, QWidget *parent = nullptr);

    void setMessage(const std::optional<QString> &message);
    [[nodiscard]] AuthErrorText *error() const { return _error; }
    [[nodiscard]] QPushButton *forgotPassword() const { return _forgot; }
    [[nodiscard]] QPushButton *signUp() const { return _signUp; }
    [[nodiscard]] QPushButton *continueAsGuest() const { return _guest; }
    // Without an account server there is no account to make: only the way on as a guest stays.
    void hideSignUp();

private:
    AuthErrorText *_error;
    QPushButton *_forgot;
    QWidget *_noAccount;
    QPushButton *_signUp;
    QWidget *_separator;
    QPushButton *_guest;
};

// A flat text button in the primary colour; compact: small with a tight tap area.
[[nodiscard]] QPushButton *authTextButton(const QString &label, std::function<void()> onClick, bool compact = false);

} // namespace lectorio
