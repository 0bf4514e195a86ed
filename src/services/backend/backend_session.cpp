/*
 * Converts users and sessions between the server's JSON and the program's structs, and decides
 * when a session has expired. Token responses and stored sessions share one reader,
 * fromTokenResponse, so toStoredJson has to write the field names that it requires.
 */
#include "services/backend/backend_session.h"

#include <QDateTime>

namespace lectorio {

BackendUser BackendUser::fromJson(const Json &object)
{
    json::requireObject(object, "user");
    BackendUser user{json::requireString(object, "id"), json::stringOr(object, "email"),
                     json::boolOr(object, "is_anonymous", false)};
    user.createdAt = json::stringOr(object, "created_at");
    user.lastSignInAt = json::stringOr(object, "last_sign_in_at");
    // A value of another type is treated as absent, which leaves the field unset; the two metadata
    // fields below then stay empty objects.
    if (const auto it = object.find("identities"); it != object.end() && it->is_array())
        user.identities = *it;
    if (const auto it = object.find("app_metadata"); it != object.end() && it->is_object())
        user.appMetadata = *it;
    if (const auto it = object.find("user_metadata"); it != object.end() && it->is_object())
        user.userMetadata = *it;
    return user;
}

QString BackendUser::provider() const { return json::stringOr(appMetadata, "provider"); }

Json BackendUser::toJson() const
{
    Json object = {{"id", id}, {"email", email}, {"is_anonymous", isAnonymous}};
    if (!createdAt.isEmpty())
        object["created_at"] = createdAt;
    if (!lastSignInAt.isEmpty())
        object["last_sign_in_at"] = lastSignInAt;
    // Left out when unset, so that "no list" and "an empty list" stay distinct after storing and
    // reading back.
    if (identities)
        object["identities"] = *identities;
    object["app_metadata"] = appMetadata;
    object["user_metadata"] = userMetadata;
    return object;
}

bool BackendSession::isExpired(int marginSeconds) const
{
    // With expiresAt 1000 and a margin of 30, the session counts as expired from second 970 on.
    // The default expiresAt of 0 always counts as expired.
    return QDateTime::currentSecsSinceEpoch() + marginSeconds >= expiresAt;
}

BackendSession BackendSession::fromTokenResponse(const Json &object)
{
    json::requireObject(object, "session");
    BackendSession session;
    session.accessToken = json::requireString(object, "access_token");
    session.refreshToken = json::requireString(object, "refresh_token");
    // The absolute time is preferred. Otherwise the lifetime is added to the local clock: 3600
    // read at second 5000 gives 8600. An answer with neither field throws.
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
        {"user", user.toJson()},
    };
    return json::dumpUtf8(object);
}

BackendSession BackendSession::fromStoredJson(const QByteArray &text)
{
    // Stored text holds "expires_at", so reading it later does not restart the token's lifetime.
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
    case AuthChangeEvent::PasswordRecovery:
        return "passwordRecovery";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

} // namespace lectorio
