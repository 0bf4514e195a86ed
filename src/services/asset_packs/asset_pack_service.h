#pragma once

#include "services/asset_packs/asset_pack_catalog.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Installed asset packs under the application-support folder
// ("asset_packs/<id>/", each file under its full asset path, "pack.json"
// written last) and the reading of an asset path from its pack with the
// built-in asset as fall-back.
class AssetPacks final {
public:
    AssetPacks() = delete;

    // Whether the pack's "pack.json" exists; cached per id until invalidate.
    // An unknown id is false and not cached.
    static QCoro::Task<bool> isInstalled(QString packId);
    // The pack's folder (which need not exist), or none without an
    // application-support folder.
    static QCoro::Task<std::optional<QString>> packDirOrNull(AssetPack pack);
    [[nodiscard]] static QString manifestFile(const QString &packDir);
    // The application-support folder; one pending request is shared, a
    // failed one is dropped so the next call asks again.
    static QCoro::Task<std::optional<QString>> _root();
    // The file that would hold the path in its pack, or none when no pack
    // claims it or the path could leave the pack folder.
    static QCoro::Task<std::optional<QString>> _packFile(QString assetPath);
    // The pack's file when it exists, else the built-in asset. Throws
    // std::runtime_error when neither can be read.
    static QCoro::Task<QString> loadString(QString assetPath);
    // The built-in asset ("assets/…") as UTF-8 text; throws std::runtime_error
    // when the application does not carry it.
    [[nodiscard]] static QString loadBuiltIn(const QString &path);
    // Forgets the cached installed answer of a pack.
    static void invalidate(const QString &packId);

    static void resetForTesting();
};

} // namespace lectorio
