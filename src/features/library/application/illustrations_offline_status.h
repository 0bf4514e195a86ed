#pragma once

// Where the optional artwork pack "plates" stands on this device.

#include <QString>

namespace lectorio {

class AssetPackStore;

inline constexpr auto kPlatesPackId = "plates";

struct IllustrationsOfflineStatus final {
    bool loaded = false;
    bool offline = false;
    bool downloading = false;
    double progress = 0;
    bool failed = false;
    // A server is set up to download the pack from.
    bool downloadable = true;

    [[nodiscard]] static IllustrationsOfflineStatus of(const AssetPackStore &store);
    [[nodiscard]] QString value() const;
};

} // namespace lectorio
