/*
 * Judges a new account's e-mail address and password by small predicates that keep no state.
 * passwordRules() pairs five of them with their labels, and satisfiedRuleCount() counts the pairs
 * a password passes; the e-mail check stands apart from that list.
 */
#include "features/auth/application/password_rules.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {

bool _isEmailValid(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(email.trimmed()).hasMatch();
}

bool _hasMinLength(const QString &password) { return password.size() >= 8; }

bool _hasUpper(const QString &password)
{
    return std::any_of(password.begin(), password.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

bool _hasLower(const QString &password)
{
    return std::any_of(password.begin(), password.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

bool _hasDigit(const QString &password)
{
    return std::any_of(password.begin(), password.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool _hasSpecial(const QString &password)
{
    // Whatever is not an ASCII letter or digit counts, so a space or an é satisfies this rule,
    // while é satisfies neither letter rule.
    return std::any_of(password.begin(), password.end(), [](QChar c) {
        return !((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'));
    });
}

const QList<_Rule> &passwordRules()
{
    static const QList<_Rule> rules{
        {QStringLiteral("At least 8 characters"), _hasMinLength},
        {QStringLiteral("One uppercase letter"), _hasUpper},
        {QStringLiteral("One lowercase letter"), _hasLower},
        {QStringLiteral("One number"), _hasDigit},
        {QStringLiteral("One special character"), _hasSpecial},
    };
    return rules;
}

int satisfiedRuleCount(const QString &password)
{
    const QList<_Rule> &rules = passwordRules();
    return int(std::count_if(rules.begin(), rules.end(), [&password](const _Rule &rule) { return rule.test(password); }));
}

} // namespace lectorio
