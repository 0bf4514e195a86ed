/*
 * Turns passwords into self-describing PBKDF2 strings and checks them again. The stored string
 * carries its own iteration count and salt, so verification repeats the derivation it was made
 * with, and raising kIterations leaves older strings valid. kKeyLength is not stored: changing it
 * makes existing hashes fail.
 */
#include "password_hash.h"

#include "secure_compare.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace lectorio::local {
namespace {

constexpr int kIterations = 20000;
constexpr int kKeyLength = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyLength);
}

} // namespace

QString hashPassword(const QString &password)
{
    quint32 words[4];
    // Four 32-bit words from the system's generator make a 16-byte salt, so equal passwords get
    // different strings.
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), sizeof(words));
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, kIterations).toBase64()));
}

QString decoyPasswordHash()
{
    // Uses the same iteration count, salt size and key length as hashPassword, so verifyPassword
    // does the same derivation for it. Built once, on the first call.
    static const QString decoy = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                                     .arg(kIterations)
                                     .arg(QString::fromLatin1(QByteArray(16, '\x5a').toBase64()),
                                          QString::fromLatin1(QByteArray(kKeyLength, '\0').toBase64()));
    return decoy;
}

bool verifyPassword(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Base64 has no '$', so a well-formed string splits into exactly four parts; anything else is
    // a mismatch, not an error.
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = derive(password, QByteArray::fromBase64(parts[2].toLatin1()), iterations);
    return constantTimeEquals(actual, expected);
}

} // namespace lectorio::local
