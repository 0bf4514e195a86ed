#pragma once

// What makes an installer trusted before a byte of it is fetched: an https
// address on the update host, and a manifest signed with the key this build
// ships, whose signed hash the downloaded bytes must then match.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace lectorio {

struct DesktopUpdateManifest;

// The host installers come from (a build setting); empty, the backend's host,
// which also publishes the manifest.
[[nodiscard]] QString desktopUpdateHost();

// The raw 32-byte Ed25519 public key of the update signatures (a build
// setting, base64); empty when this build has none, and then no update is
// trusted.
[[nodiscard]] QByteArray desktopUpdatePublicKey();
// Tests trust the local backend's test key instead; none restores the setting.
void setDesktopUpdatePublicKeyForTesting(std::optional<QByteArray> key);

// https, no user name or password, on the update host.
[[nodiscard]] bool isTrustedInstallerAddress(const QUrl &address);

// The text a manifest's signature covers: its build and its installer's hash.
[[nodiscard]] QByteArray desktopUpdateSignedText(qint64 build, const QString &sha256);
// Whether the manifest carries a hash and a signature of it by `publicKey`.
[[nodiscard]] bool desktopUpdateSignatureHolds(const DesktopUpdateManifest &manifest, const QByteArray &publicKey);

// Throws a DesktopUpdateException unless the manifest's installer address is
// trusted and its signature holds under the shipped key.
void requireTrustedInstaller(const DesktopUpdateManifest &manifest);

} // namespace lectorio
