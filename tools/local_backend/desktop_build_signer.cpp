/*
 * Builds and signs the manifest of a desktop build with Ed25519 through OpenSSL. The object holds
 * only the seed; publicKey and sign each derive the key from it anew and free it on return.
 * manifest hashes the installer and passes that hash to sign, and a failure shows as an empty
 * result, not as an exception.
 */
#include "desktop_build_signer.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>

namespace lectorio::local {
namespace {

using PrivateKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

PrivateKey keyOf(const QByteArray &seed)
{
    // The size is checked first because OpenSSL takes exactly 32 bytes for this key type. The
    // empty pointer still needs its deleter, as a function pointer deleter has no usable default.
    if (seed.size() != 32)
        return PrivateKey(nullptr, &EVP_PKEY_free);
    return PrivateKey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                   reinterpret_cast<const unsigned char *>(seed.constData()), size_t(seed.size())),
                      &EVP_PKEY_free);
}

// As the program's desktop_update_trust.cpp builds it.
QByteArray signedText(qint64 build, const QString &sha256)
{
    return "lectorio-desktop-update\nbuild " + QByteArray::number(build) + "\nsha256 " + sha256.toLatin1() + '\n';
}

} // namespace

// Takes raw bytes: the 64 digits of kTestDesktopBuildSeedHex must be decoded first, or keyOf
// refuses them for their size.
DesktopBuildSigner::DesktopBuildSigner(QByteArray seed) : _seed(std::move(seed)) {}

QByteArray DesktopBuildSigner::publicKey() const
{
    const PrivateKey key = keyOf(_seed);
    QByteArray out(32, '\0');
    size_t length = size_t(out.size());
    if (!key || EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(out.data()), &length) != 1)
        return {};
    return out;
}

QByteArray DesktopBuildSigner::sign(qint64 build, const QString &sha256) const
{
    const PrivateKey key = keyOf(_seed);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // No digest is named because Ed25519 hashes by itself; it also signs only in one call, hence
    // EVP_DigestSign without update steps.
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return {};
    const QByteArray text = signedText(build, sha256);
    QByteArray signature(64, '\0');
    size_t length = size_t(signature.size());
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(text.constData()), size_t(text.size()))
        != 1)
        return {};
    return signature;
}

Json DesktopBuildSigner::manifest(qint64 build, const QString &version, const QString &url, const QByteArray &installer) const
{
    // The same lower-case text goes into the signed text and the manifest, so both sides build
    // identical bytes. The 64-byte signature becomes 88 characters of Base64; with a bad seed the
    // field is an empty string.
    const QString sha256 = QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex());
    return Json{{"build", build},
                {"version", version.toStdString()},
                {"url", url.toStdString()},
                {"size_bytes", installer.size()},
                {"sha256", sha256.toStdString()},
                {"signature", sign(build, sha256).toBase64().toStdString()}};
}

} // namespace lectorio::local
