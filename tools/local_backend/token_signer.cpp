/*
 * Builds compact tokens from JSON claims and reads them back; both directions compute HMAC-SHA256
 * over the two encoded parts with the one stored secret. Reading checks the signature before it
 * parses any JSON.
 */
#include "token_signer.h"

#include "secure_compare.h"

#include <QMessageAuthenticationCode>

namespace lectorio::local {
namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray encodePart(const Json &value) { return QByteArray::fromStdString(value.dump()).toBase64(kBase64Url); }

} // namespace

QByteArray TokenSigner::sign(const Json &claims) const
{
    const QByteArray signingInput = encodePart(Json{{"alg", "HS256"}, {"typ", "JWT"}}) + '.' + encodePart(claims);
    const QByteArray signature = QMessageAuthenticationCode::hash(signingInput, _secret, QCryptographicHash::Sha256);
    return signingInput + '.' + signature.toBase64(kBase64Url);
}

std::optional<Json> TokenSigner::verify(const QByteArray &token) const
{
    const QList<QByteArray> parts = token.split('.');
    // "a.b." still splits into three parts; its empty signature then fails the comparison.
    if (parts.size() != 3)
        return std::nullopt;
    // Hashes the text as received, so key order and spacing of the JSON need not survive a
    // re-encoding.
    const QByteArray signingInput = parts[0] + '.' + parts[1];
    const QByteArray expected =
        QMessageAuthenticationCode::hash(signingInput, _secret, QCryptographicHash::Sha256).toBase64(kBase64Url);
    if (!constantTimeEquals(expected, parts[2]))
        return std::nullopt;
    try {
        const Json header = Json::parse(QByteArray::fromBase64(parts[0], kBase64Url).toStdString());
        // An "alg" that is not a string makes value() throw, which the catch below turns into no
        // claims.
        if (!header.is_object() || header.value("alg", "") != "HS256")
            return std::nullopt;
        Json claims = Json::parse(QByteArray::fromBase64(parts[1], kBase64Url).toStdString());
        if (!claims.is_object())
            return std::nullopt;
        return claims;
    } catch (const Json::exception &) {
        return std::nullopt;
    }
}

} // namespace lectorio::local
