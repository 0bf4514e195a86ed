#include "services/backend/backend_session.h"

#include <QDateTime>

namespace lectorio {

BackendUser BackendUser::fromJson(const Json &object)
{
    json::requireObject(object, "user");
    return BackendUser{json::requireString(object, "id"), json::stringOr(object, "email"),
                       json::boolOr(object, "is_anonymous", false)};
}

bool BackendSession::isExpired(int marginSeconds) const
{
    return QDateTime::currentSecsSinceEpoch() + marginSeconds >= expiresAt;
}

BackendSession BackendSession::fromTokenResponse(const Json &object)
{
    json::requireObject(object, "session");
    BackendSession session;
    session.accessToken = json::requireString(object, "access_token");
    session.refreshToken = json::requireString(object, "refresh_token");
    if (auto at = json::optionalInt(object, "expires_at"))
        session.expiresAt = *at;
    else
        session.expiresAt = QDateTime::currentSecsSinceEpoch() + json::requireInt(object, "expires_in");
    session.user = BackendUser::fromJson(json::requireObjectAt(object, "user"));
    return session;
}

QByteArray BackendSession::toStoredJson() const
{
    Json object = {
        {"access_token", accessToken},
        {"refresh_token", refreshToken},
        {"expires_at", expiresAt},
        {"user", Json{{"id", user.id}, {"email", user.email}, {"is_anonymous", user.isAnonymous}}},
    };
    return json::dumpUtf8(object);
}

BackendSession BackendSession::fromStoredJson(const QByteArray &text)
{
    return fromTokenResponse(json::parseObject(text));
}

const char *authChangeEventName(AuthChangeEvent event)
{
    switch (event) {
    case AuthChangeEvent::SignedIn:
        return "signedIn";
    case AuthChangeEvent::SignedOut:
        return "signedOut";
    case AuthChangeEvent::TokenRefreshed:
        return "tokenRefreshed";
    case AuthChangeEvent::UserUpdated:
        return "userUpdated";
    }
    return "unknown";
}

} // namespace lectorio
