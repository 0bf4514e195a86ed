#pragma once

// The one file the updater reads: the published manifest of the newest build.

#include "utils/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace lectorio {

struct DesktopUpdateManifest {
    qint64 build = 0;
    QString version;
    QString url;
    std::optional<qint64> sizeBytes;
    // 64 lower-case hexadecimal digits.
    std::optional<QString> sha256;
    // The Ed25519 signature of the build and hash (see desktop_update_trust.h),
    // decoded from base64; none unless it is 64 bytes.
    std::optional<QByteArray> signature;

    // None unless the value is an object with "build" above 0 and a "url";
    // a present key of the wrong JSON type throws JsonError.
    [[nodiscard]] static std::optional<DesktopUpdateManifest> fromJson(const Json &value);

    friend bool operator==(const DesktopUpdateManifest &, const DesktopUpdateManifest &) = default;
};

// The outcome of one check; a failed check carries no manifest.
struct DesktopUpdateCheck {
    bool succeeded = false;
    // Only a build newer than the running one.
    std::optional<DesktopUpdateManifest> manifest;
};

// The build number this program carries (a build setting).
[[nodiscard]] qint64 runningDesktopBuild();

} // namespace lectorio
