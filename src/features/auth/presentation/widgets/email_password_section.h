#pragma once

// The e-mail sign-up form: address, password twice, the strength meter, the
// checklist of rules and "Create Account", which only a complete form enables.

#include <QWidget>

#include <functional>

namespace lectorio {

class AnimatedOpacity;
class AuthPrimaryButton;
class AuthTextField;
class PasswordRequirements;
class _StrengthMeter;

class EmailPasswordSection final : public QWidget {
    Q_OBJECT
public:
    // Gets the trimmed address and the password as typed.
    using Submit = std::function<void(const QString &email, const QString &password)>;

    EmailPasswordSection(bool busy, Submit onSubmit, QWidget *parent = nullptr);

    void setBusy(bool busy);

    [[nodiscard]] AuthTextField *email() const { return _email; }
    [[nodiscard]] AuthTextField *password() const { return _password; }
    [[nodiscard]] AuthTextField *confirmation() const { return _confirm; }
    [[nodiscard]] _StrengthMeter *meter() const { return _meter; }
    [[nodiscard]] PasswordRequirements *checklist() const { return _checklist; }
    [[nodiscard]] AuthPrimaryButton *submitButton() const { return _submitButton; }
    [[nodiscard]] AnimatedOpacity *submitFade() const { return _submitFade; }

    [[nodiscard]] bool _formValid() const;
    [[nodiscard]] bool _passwordOk() const;
    [[nodiscard]] bool _confirmOk() const;
    void _submit();

private:
    void refresh();

    bool _busy;
    Submit _onSubmit;
    AuthTextField *_email;
    AuthTextField *_password;
    AuthTextField *_confirm;
    _StrengthMeter *_meter;
    PasswordRequirements *_checklist;
    AuthPrimaryButton *_submitButton;
    AnimatedOpacity *_submitFade;
};

} // namespace lectorio
