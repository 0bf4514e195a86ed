#pragma once

// What a new account's address and password must satisfy, and how strong the
// password looks.

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

namespace lectorio {

struct _Rule {
    QString label;
    std::function<bool(const QString &password)> test;
};

// The five rules, in the order the checklist shows them.
[[nodiscard]] const QList<_Rule> &passwordRules();

[[nodiscard]] bool _isEmailValid(const QString &email);
[[nodiscard]] bool _hasMinLength(const QString &password);
[[nodiscard]] bool _hasUpper(const QString &password);
[[nodiscard]] bool _hasLower(const QString &password);
[[nodiscard]] bool _hasDigit(const QString &password);
[[nodiscard]] bool _hasSpecial(const QString &password);
[[nodiscard]] int satisfiedRuleCount(const QString &password);

struct _Strength {
    QString label;   // empty for an empty password
    QColor color;    // invalid: the theme's muted text colour
};

[[nodiscard]] _Strength _strength(int satisfied, bool empty);

} // namespace lectorio
