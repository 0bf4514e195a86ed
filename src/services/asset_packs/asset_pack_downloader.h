#pragma once

#include "services/asset_packs/asset_pack_catalog.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// Fetches packs from the backend's public bucket "asset-packs", file by file
// as the pack's "files.json" lists them, each file checked before it lands;
// a pack counts as installed only once its "pack.json" is written.
class AssetPackDownloader final {
public:
    using Progress = std::function<void(double fraction)>;
    using OverallProgress = std::function<void(double fraction, const AssetPack &pack)>;

    // A pack's published list: its version (1 when absent), its files, and
    // what the server says of them: their bytes together and what they hold.
    struct FileList {
        qint64 version = 1;
        QStringList files;
        std::optional<qint64> bytes;
        QString description;
    };

    [[nodiscard]] static AssetPackDownloader &instance();

    // The address of one file of the pack in the bucket.
    [[nodiscard]] static QString publicUrl(const AssetPack &pack, const QString &assetPath);

    // One file of "plates" as text, within 15 s; a status other than 200
    // throws HttpStatusException "asset pack fetch failed (<status>) plates/<path>".
    QCoro::Task<QString> fetchString(QString assetPath);

    // True when the pack is installed and current afterwards. An installed
    // pack whose list cannot be fetched stays in use (true). Throws on a
    // failed fetch, a refused file or a list naming a path outside the pack.
    QCoro::Task<bool> download(AssetPack pack, Progress progress);

    // Downloads the missing, then the installed packs one after another;
    // answers those whose download failed.
    QCoro::Task<QList<AssetPack>> downloadMissing(OverallProgress progress);

    QCoro::Task<FileList> _files(AssetPack pack);
    // Checks the bytes for the asset path, then writes them to file through ".tmp".
    static void _writeValidated(const QString &file, const QString &assetPath, const QByteArray &bytes);

private:
    AssetPackDownloader() = default;
};

} // namespace lectorio
