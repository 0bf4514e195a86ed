#pragma once

// The publisher's side of the desktop updates: the manifest of a build with
// its installer's size and hash, signed with an Ed25519 key as the program
// checks it. The local backend signs with a test key of its own.

#include "json_body.h"

#include <QByteArray>
#include <QString>

namespace lectorio::local {

// The 32-byte seed of the local backend's test signing key (hex).
inline constexpr char kTestDesktopBuildSeedHex[] = "303159e7548c22ca66d563c94bdbcadddfcff540814f6fca98fbf629c8f2d3f0";

class DesktopBuildSigner final {
public:
    // A 32-byte Ed25519 seed; another size makes every signature empty.
    explicit DesktopBuildSigner(QByteArray seed);

    // The raw 32-byte public key; empty for a bad seed.
    [[nodiscard]] QByteArray publicKey() const;
    // The 64-byte signature of the text the program checks for this build
    // and lower-case hexadecimal SHA-256.
    [[nodiscard]] QByteArray sign(qint64 build, const QString &sha256) const;
    // {"build","version","url","size_bytes","sha256","signature"} for the
    // installer's bytes.
    [[nodiscard]] Json manifest(qint64 build, const QString &version, const QString &url, const QByteArray &installer) const;

private:
    QByteArray _seed;
};

} // namespace lectorio::local
