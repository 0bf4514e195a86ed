#pragma once

// What a new account's address and password must satisfy.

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

} // namespace lectorio
