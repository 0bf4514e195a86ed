/*
 * Carries the outcome of an attempt as plain data: each named maker fills in one combination of
 * fields, and equality compares them all.
 */
#pragma once

// What an e-mail sign-in or sign-up came to.

#include <QString>

#include <optional>

namespace lectorio {

struct AuthResult {
    bool emailTaken = false;
    // Also set by taken(), but empty after confirmFirst(), so no error does not yet mean signed
    // in.
    std::optional<QString> error;
    bool needsEmailVerification = false;

    static inline const QString kEmailTakenMessage = QStringLiteral("This email already has an account. Sign in instead.");

    [[nodiscard]] static AuthResult success() { return {}; }
    [[nodiscard]] static AuthResult confirmFirst() { return {.needsEmailVerification = true}; }
    [[nodiscard]] static AuthResult taken() { return {.emailTaken = true, .error = kEmailTakenMessage}; }
    [[nodiscard]] static AuthResult failure(const QString &message) { return {.error = message}; }

    bool operator==(const AuthResult &) const = default;
};

} // namespace lectorio
