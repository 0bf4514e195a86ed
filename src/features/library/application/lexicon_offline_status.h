#pragma once

// Where the four lexicon packs stand on this device, as the lexicon screen,
// the installed view and the browse card show it.

#include "services/asset_packs/asset_pack_catalog.h"

#include <QList>
#include <QString>

namespace lectorio {

class AssetPackStore;

inline constexpr int kLexiconPackCount = 4;

// The catalogue's packs that are not optional, in catalogue order.
[[nodiscard]] QList<AssetPack> lexiconPacks();

struct LexiconOfflineStatus final {
    bool loaded = false;
    int offlineCount = 0;
    QList<AssetPack> missing;
    bool downloading = false;
    double progress = 0;
    bool anyFailed = false;

    [[nodiscard]] static LexiconOfflineStatus of(const AssetPackStore &store);

    [[nodiscard]] bool allOffline() const { return loaded && missing.isEmpty(); }
    [[nodiscard]] qint64 missingBytes() const;
    [[nodiscard]] QString missingSize() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString value() const;
};

} // namespace lectorio
