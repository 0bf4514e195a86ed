/*
 * Draws a random verifier and hashes it into its challenge. generate() returns both together,
 * because the server accepts a verifier only if it hashes to the challenge sent earlier.
 */
#include "services/backend/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace lectorio {
namespace {

constexpr int kVerifierLength = 64;
constexpr char kUnreserved[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

} // namespace

QString Pkce::generateVerifier()
{
    QString verifier;
    verifier.reserve(kVerifierLength);
    // sizeof counts the closing null, hence the minus one: 66 characters, so bounded() gives 0 to
    // 65.
    constexpr int alphabet = int(sizeof(kUnreserved)) - 1;
    for (int i = 0; i < kVerifierLength; ++i)
        verifier.append(QLatin1Char(kUnreserved[QRandomGenerator::system()->bounded(alphabet)]));
    return verifier;
}

QString Pkce::challengeFor(const QString &verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    // The 32 digest bytes become 43 characters.
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

PkcePair Pkce::generate()
{
    PkcePair pair;
    pair.verifier = generateVerifier();
    pair.challenge = challengeFor(pair.verifier);
    return pair;
}

} // namespace lectorio
