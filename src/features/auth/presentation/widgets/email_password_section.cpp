/*
 * Builds the sign-up form and derives its whole visible state in refresh(), which runs on each
 * text change and whenever the busy state changes. Validity is not stored: _formValid() works it
 * out from the fields, once for the look of the button and again in _submit(). The button and
 * Return both end in _submit(), which hands the values to the host's callback. The host reports a
 * running request back through setBusy().
 */
#include "features/auth/presentation/widgets/email_password_section.h"

#include "features/auth/application/password_rules.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_form_return.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/password_strength_views.h"
#include "shared/widgets/effects/animated_opacity.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kIncompleteOpacity = 0.4;
constexpr std::chrono::milliseconds kOpacityGlide{200};

} // namespace

EmailPasswordSection::EmailPasswordSection(bool busy, Submit onSubmit, QWidget *parent)
    : QWidget(parent), _busy(busy), _onSubmit(std::move(onSubmit))
{
    setObjectName(QStringLiteral("EmailPasswordSection"));
    auto *column = flushColumn(this, 12);
    _email = new AuthTextField(QStringLiteral("Email"), AuthTextField::Kind::email);
    _password = new AuthTextField(QStringLiteral("Password"), AuthTextField::Kind::password);
    _confirm = new AuthTextField(QStringLiteral("Confirm password"), AuthTextField::Kind::password);
    for (AuthTextField *field : {_email, _password, _confirm}) {
        column->addWidget(field);
        connect(field->edit(), &QLineEdit::textChanged, this, &EmailPasswordSection::refresh);
    }
    _meter = new _StrengthMeter;
    column->addWidget(_meter);
    _checklist = new PasswordRequirements;
    column->addWidget(_checklist);
    _submitButton = new AuthPrimaryButton(QStringLiteral("Create Account"), [this] { _submit(); });
    _submitFade = new AnimatedOpacity(_submitButton, kIncompleteOpacity, kOpacityGlide);
    column->addSpacing(4);
    column->addWidget(_submitFade);
    submitOnReturn(*this, {_email->edit(), _password->edit(), _confirm->edit()}, [this] { _submit(); });
    // The fields are empty and send no change signal yet, so this call sets the first checklist,
    // fade and busy state.
    refresh();
}

void EmailPasswordSection::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    refresh();
}

bool EmailPasswordSection::_passwordOk() const { return satisfiedRuleCount(_password->text()) == passwordRules().size(); }

bool EmailPasswordSection::_confirmOk() const
{
    // Two empty fields are equal, so without the first test an untouched form would show
    // "Passwords match" as met.
    return !_confirm->text().isEmpty() && _confirm->text() == _password->text();
}

bool EmailPasswordSection::_formValid() const { return _isEmailValid(_email->text()) && _passwordOk() && _confirmOk(); }

void EmailPasswordSection::_submit()
{
    // Return reaches this point even when the button is inactive, so the button's state alone
    // cannot guard the callback.
    if (!_formValid() || _busy)
        return;
    // Only the address is trimmed; a space at either end of a password is part of it.
    if (_onSubmit)
        _onSubmit(_email->text().trimmed(), _password->text());
}

void EmailPasswordSection::refresh()
{
    const QString password = _password->text();
    _meter->setPassword(password);
    QList<PasswordRequirement> lines;
    for (const _Rule &rule : passwordRules())
        lines.append({rule.label, rule.test(password)});
    // This line is not one of passwordRules(), so _passwordOk() does not count it: with four rules
    // the checklist shows five lines.
    lines.append({QStringLiteral("Passwords match"), _confirmOk()});
    _checklist->setRequirements(lines);
    const bool valid = _formValid();
    _submitButton->setBusy(_busy);
    _submitButton->setActive(valid);
    // The fade follows validity only, so a complete form stays at full opacity while it is busy.
    _submitFade->setOpacity(valid ? 1.0 : kIncompleteOpacity);
}

} // namespace lectorio
