#pragma once

#include "services/asset_packs/asset_pack_catalog.h"

#include <QList>
#include <QString>
#include <QStringList>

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

    // The pack's folder; throws StateError "no application support directory
    // for asset packs" without an application-support folder.
    static QCoro::Task<QString> packDir(AssetPack pack);
    // The installed copy of an asset path, when its pack is known and the file exists.
    static QCoro::Task<std::optional<QString>> installedFile(QString assetPath);
    // The integer "version" of the pack's "pack.json"; none for an unknown id
    // or a manifest that is absent, unreadable or has no integer version.
    static QCoro::Task<std::optional<qint64>> installedVersion(QString packId);
    // Writes "pack.json" {"id", "version", "files"} through "pack.json.tmp",
    // then forgets the cached state and notifies AssetPackChanges.
    static QCoro::Task<> writeManifest(AssetPack pack, QStringList files, qint64 version);
    // Deletes the pack's own folder (only inside "asset_packs"), forgets its
    // state and notifies; an id the catalogue does not know does nothing.
    static QCoro::Task<> remove(QString packId);
    // The bytes of the installed pack's files on this device; none when it is not installed.
    static QCoro::Task<std::optional<qint64>> installedBytes(QString packId);
    // Required packs neither installed nor built in, in catalogue order.
    static QCoro::Task<QList<AssetPack>> missing();
    // Required packs that are installed: those to check for a newer list.
    static QCoro::Task<QList<AssetPack>> stale();
    // Every asset path under the prefix that is installed or built in, once
    // each, sorted.
    static QCoro::Task<QStringList> listFiles(QString prefix);

    static void resetForTesting();
};

} // namespace lectorio
