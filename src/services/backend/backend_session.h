#pragma once

// The signed-in session as the auth endpoints hand it out.

#include "utils/json.h"

#include <QMetaType>
#include <QString>

namespace lectorio {

struct BackendUser {
    QString id;
    QString email;
    // A guest session's user, made without an e-mail or provider.
    bool isAnonymous = false;

    // Reads a user object ("id", "email", "is_anonymous"). Throws JsonError.
    [[nodiscard]] static BackendUser fromJson(const Json &object);
};

struct BackendSession {
    QString accessToken;
    QString refreshToken;
    qint64 expiresAt = 0; // UTC epoch seconds
    BackendUser user;

    // True when the access token expires within `marginSeconds` from now.
    [[nodiscard]] bool isExpired(int marginSeconds = 0) const;

    // Reads a token response ("access_token", "refresh_token", "expires_at"
    // or "expires_in", "user"). Throws JsonError.
    [[nodiscard]] static BackendSession fromTokenResponse(const Json &object);
    // The stored form, for the session vault.
    [[nodiscard]] QByteArray toStoredJson() const;
    [[nodiscard]] static BackendSession fromStoredJson(const QByteArray &text);
};

enum class AuthChangeEvent { SignedIn, SignedOut, TokenRefreshed, UserUpdated };

[[nodiscard]] const char *authChangeEventName(AuthChangeEvent event);

struct AuthState {
    AuthChangeEvent event = AuthChangeEvent::SignedOut;
    std::optional<BackendSession> session;
};

} // namespace lectorio

Q_DECLARE_METATYPE(lectorio::AuthState)
