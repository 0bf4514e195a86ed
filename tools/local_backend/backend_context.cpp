/*
 * Decides who is calling from the apikey header and the bearer token, and supplies the clock and
 * the random values. authenticate gives either a Caller or a finished 401 answer, and requireUser
 * narrows that to callers with a user id. Expiry is measured on the shifted clock, and a token
 * also needs its session's row in the database.
 */
#include "backend_context.h"

#include "secure_compare.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

namespace lectorio::local {

qint64 BackendContext::nowSeconds() const { return QDateTime::currentSecsSinceEpoch() + clockOffsetSeconds; }

std::variant<Caller, HttpResponse> BackendContext::authenticate(const HttpRequest &request) const
{
    if (request.header("apikey") != publishableKey.toUtf8())
        return HttpResponse::json(401, Json{{"message", "Invalid API key"}});
    const QByteArray authorization = request.header("authorization");
    if (authorization.isEmpty())
        return Caller{};
    if (!authorization.startsWith("Bearer "))
        return HttpResponse::error(401, "bad_jwt", "Invalid authorization header");
    const QByteArray token = authorization.mid(7).trimmed();
    // The publishable key as bearer means the same as no bearer: a caller without a user.
    if (token == publishableKey.toUtf8())
        return Caller{};
    if (!serviceRoleKey.isEmpty() && constantTimeEquals(token, serviceRoleKey.toUtf8()))
        return Caller{.serviceRole = true};
    const auto claims = signer.verify(token);
    // A valid signature is not enough: a signed token of another kind is refused.
    if (!claims || claims->value("kind", "") != "access")
        return HttpResponse::error(401, "bad_jwt", "invalid JWT");
    // A token is already expired in the second `exp` names.
    if (claims->value("exp", qint64(0)) <= nowSeconds())
        return HttpResponse::error(401, "PGRST301", "JWT expired");
    const QString sessionId = QString::fromStdString(claims->value("session_id", ""));
    // Deleting a session's row thus ends its access tokens at once, before they expire.
    if (db.query(QStringLiteral("SELECT 1 FROM auth_sessions WHERE id = ?"), {sessionId}).isEmpty())
        return HttpResponse::error(401, "session_not_found", "Session from session_id claim in JWT does not exist");
    return Caller{QString::fromStdString(claims->value("sub", "")), QString::fromStdString(claims->value("email", "")),
                  sessionId};
}

std::variant<Caller, HttpResponse> BackendContext::requireUser(const HttpRequest &request) const
{
    auto result = authenticate(request);
    // The service role has no user id, so it is refused here too.
    if (auto *caller = std::get_if<Caller>(&result); caller && !caller->isUser())
        return HttpResponse::error(401, "no_authorization", "This endpoint requires a signed-in user");
    return result;
}

QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The default 32 bytes give 43 URL-safe characters.
QString randomToken(int bytes)
{
    QByteArray data;
    data.reserve(bytes);
    for (int i = 0; i < bytes; ++i)
        data.append(char(QRandomGenerator::system()->bounded(256)));
    return QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace lectorio::local
