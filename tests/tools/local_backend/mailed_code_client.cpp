/*
 * Plays the client side of mailed-code sign-in over raw requests, so tests can ask for codes,
 * enter them and see who was signed in. The provider path posts a form and then exchanges the
 * redirect's code for a session; the other path posts JSON to /verify. Helpers that extract a
 * result return an empty value on refusal, while the others hand back the raw answer.
 */
#include "mailed_code_client.h"

#include <QCryptographicHash>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace lectorio::test {
namespace {

// Shared by both halves of the PKCE exchange: providerTarget sends its hash and userOfRedirect the
// text itself, so they must match. PKCE allows no verifier shorter than 43 characters.
const QByteArray kVerifier(43, 'v');

QByteArray providerTarget()
{
    const QByteArray challenge = QCryptographicHash::hash(kVerifier, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return "/auth/v1/authorize?provider=google&code_challenge=" + challenge +
           "&code_challenge_method=s256&redirect_to=" + QUrl::toPercentEncoding("lectorio://auth-callback");
}

} // namespace

local::RawAnswer browserPost(const RawBackend &backend, const QByteArray &form)
{
    return backend.sendBytes("POST " + providerTarget() +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: " +
                             QByteArray::number(form.size()) + "\r\n\r\n" + form);
}

// The parentheses matter: name + "=" would add two char pointers, which does not compile.
QByteArray formField(const char *name, const QString &value) { return name + ("=" + QUrl::toPercentEncoding(value)); }

QByteArray keyField(const RawBackend &backend)
{
    // The cast is only there to reach server(), and nothing but the key is read.
    return formField("apikey", const_cast<RawBackend &>(backend).server().options().publishableKey);
}

local::RawAnswer providerCodePost(const RawBackend &backend, const QString &email, const QString &code)
{
    // An empty code leaves the field out, which makes the post a request for a code instead of a
    // guess.
    return browserPost(backend, keyField(backend) + '&' + formField("email", email) +
                                    (code.isEmpty() ? QByteArray() : '&' + formField("code", code)));
}

QString userOfRedirect(const RawBackend &backend, const local::RawAnswer &answer)
{
    const int at = answer.head.indexOf("code=");
    if (answer.status != 303 || at < 0)
        return {};
    // Takes everything from after "code=" to the line end, so the code must be the last parameter:
    // found at 40 with the line end at 48, it is the 3 characters from 45.
    const QByteArray code = QByteArray::fromPercentEncoding(answer.head.mid(at + 5, answer.head.indexOf("\r\n", at) - at - 5));
    const QByteArray body = QByteArray::fromStdString(
        nlohmann::json{{"auth_code", code.toStdString()}, {"code_verifier", kVerifier.toStdString()}}.dump());
    const local::RawAnswer session = backend.send("POST", "/auth/v1/token?grant_type=pkce", {}, body);
    if (session.status != 200)
        return {};
    return QString::fromStdString(nlohmann::json::parse(session.body.toStdString())["user"].value("id", std::string()));
}

qint64 accountsFor(RawBackend &backend, const QString &email)
{
    const auto rows = backend.server().database().query(QStringLiteral("SELECT COUNT(*) FROM auth_users WHERE email = ?"), {email});
    // COUNT(*) yields one row even when nothing matches, so the indexing holds.
    return std::get<qint64>(rows[0][0]);
}

bool isAdmin(const RawBackend &backend, const QByteArray &accessToken)
{
    const local::RawAnswer answer = backend.send("POST", "/functions/v1/admin-billing", accessToken, R"({"action":"whoami"})");
    // The status is tested first, so a refusal's body is never parsed.
    return answer.status == 200 && nlohmann::json::parse(answer.body.toStdString()).value("isAdmin", false);
}

local::RawAnswer verifyCode(const RawBackend &backend, const QString &email, const QString &type, const QString &code)
{
    const QByteArray body = QByteArray::fromStdString(
        nlohmann::json{{"email", email.toStdString()}, {"type", type.toStdString()}, {"token", code.toStdString()}}.dump());
    return backend.send("POST", "/auth/v1/verify", {}, body);
}

QByteArray verifiedToken(const RawBackend &backend, const QString &email, const QString &type, const QString &code)
{
    const local::RawAnswer answer = verifyCode(backend, email, type, code);
    return answer.status == 200
               ? QByteArray::fromStdString(nlohmann::json::parse(answer.body.toStdString()).value("access_token", std::string()))
               : QByteArray();
}

QString lastMailedCode(RawBackend &backend, const QString &email)
{
    const QStringList codes = backend.server().mailedCodes(email);
    // Relies on the list running from oldest to newest.
    return codes.isEmpty() ? QString() : codes.constLast();
}

QByteArray credentials(const QString &email, const QString &password)
{
    return QByteArray::fromStdString(nlohmann::json{{"email", email.toStdString()}, {"password", password.toStdString()}}.dump());
}

} // namespace lectorio::test
