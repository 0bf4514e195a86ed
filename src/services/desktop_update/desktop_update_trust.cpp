#include "services/desktop_update/desktop_update_trust.h"

#include "services/desktop_update/desktop_update_types.h"
#include "services/session/supabase_config.h"

#include <QDebug>

#include <openssl/evp.h>

#include <memory>

#ifndef LECTORIO_UPDATE_HOST
#define LECTORIO_UPDATE_HOST ""
#endif
#ifndef LECTORIO_UPDATE_PUBLIC_KEY
#define LECTORIO_UPDATE_PUBLIC_KEY ""
#endif

namespace lectorio {
namespace {

constexpr int kEd25519KeyBytes = 32;
constexpr int kEd25519SignatureBytes = 64;

std::optional<QByteArray> &publicKeyForTesting()
{
    static std::optional<QByteArray> key;
    return key;
}

} // namespace

QString desktopUpdateHost()
{
    const QString configured = QString::fromUtf8(LECTORIO_UPDATE_HOST).trimmed().toLower();
    return configured.isEmpty() ? SupabaseConfig::url().host().toLower() : configured;
}

QByteArray desktopUpdatePublicKey()
{
    if (publicKeyForTesting())
        return *publicKeyForTesting();
    const QByteArray key = QByteArray::fromBase64(QByteArray(LECTORIO_UPDATE_PUBLIC_KEY).trimmed());
    return key.size() == kEd25519KeyBytes ? key : QByteArray();
}

void setDesktopUpdatePublicKeyForTesting(std::optional<QByteArray> key) { publicKeyForTesting() = std::move(key); }

bool isTrustedInstallerAddress(const QUrl &address)
{
    return address.isValid() && address.scheme() == QLatin1String("https") && address.userInfo().isEmpty()
           && !address.host().isEmpty() && address.host().toLower() == desktopUpdateHost();
}

QByteArray desktopUpdateSignedText(qint64 build, const QString &sha256)
{
    return "lectorio-desktop-update\nbuild " + QByteArray::number(build) + "\nsha256 " + sha256.toLatin1() + '\n';
}

bool desktopUpdateSignatureHolds(const DesktopUpdateManifest &manifest, const QByteArray &publicKey)
{
    if (!manifest.sha256 || !manifest.signature || manifest.signature->size() != kEd25519SignatureBytes
        || publicKey.size() != kEd25519KeyBytes)
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(publicKey.constData()),
                                    size_t(publicKey.size())),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    const QByteArray text = desktopUpdateSignedText(manifest.build, *manifest.sha256);
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(manifest.signature->constData()),
                            size_t(manifest.signature->size()), reinterpret_cast<const unsigned char *>(text.constData()),
                            size_t(text.size()))
           == 1;
}

void requireTrustedInstaller(const DesktopUpdateManifest &manifest)
{
    if (!isTrustedInstallerAddress(QUrl(manifest.url))) {
        qWarning().noquote() << "[update] refused an installer outside https://" + desktopUpdateHost();
        throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
    }
    if (!desktopUpdateSignatureHolds(manifest, desktopUpdatePublicKey())) {
        qWarning().noquote() << "[update] refused a manifest without a valid signature";
        throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
    }
}

} // namespace lectorio
