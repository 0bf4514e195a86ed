#pragma once

// The signed-in session as the auth endpoints hand it out.

#include "utils/json.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace lectorio {

struct BackendUser {
    QString id;
    QString email;
    // A guest session's user, made without an e-mail or provider.
    bool isAnonymous = false;
    // ISO 8601 texts as the server sent them; empty when absent.
    QString createdAt;
    QString lastSignInAt;
    // None when the answer carried no "identities" list.
    std::optional<Json> identities;
    Json appMetadata = Json::object();
    Json userMetadata = Json::object();

    // The sign-in provider recorded by the server ("email", "google", …).
    [[nodiscard]] QString provider() const;

    // Reads a user object ("id", "email", "is_anonymous", "created_at",
    // "last_sign_in_at", "identities", "app_metadata", "user_metadata").
    // Throws JsonError.
    [[nodiscard]] static BackendUser fromJson(const Json &object);
    [[nodiscard]] Json toJson() const;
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

enum class AuthChangeEvent { SignedIn, SignedOut, TokenRefreshed, UserUpdated, PasswordRecovery };

[[nodiscard]] const char *authChangeEventName(AuthChangeEvent event);

// What sign-up and code verification answer: a session, or none while the
// address waits for confirmation, and the user the server named.
struct AuthAnswer {
    std::optional<BackendSession> session;
    std::optional<BackendUser> user;
};

struct AuthState {
    AuthChangeEvent event = AuthChangeEvent::SignedOut;
    std::optional<BackendSession> session;
};

} // namespace lectorio

Q_DECLARE_METATYPE(lectorio::AuthState)
