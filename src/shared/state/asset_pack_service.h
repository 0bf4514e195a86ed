#pragma once

#include "services/asset_packs/asset_pack_catalog.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// What the asset-pack store asks of the asset-pack service: installed state,
// shipped state, removal and the downloader.
// What the server says of a pack it offers: the bytes of its files together
// and what they hold, each absent when it says nothing of it.
struct AssetPackOffer {
    std::optional<qint64> bytes;
    QString description;
};

class AssetPackService {
public:
    using Progress = std::function<void(double fraction)>;
    using OverallProgress = std::function<void(double fraction, const AssetPack &pack)>;

    virtual ~AssetPackService() = default;

    [[nodiscard]] virtual QList<AssetPack> packs() const = 0;
    virtual QCoro::Task<bool> isInstalled(QString packId) = 0;
    // Whether the pack's files ship inside the application.
    virtual QCoro::Task<bool> isBundled(QString packId) = 0;
    // Whether a server is set up to download packs from at all.
    [[nodiscard]] virtual bool canDownload() const { return true; }
    virtual QCoro::Task<> remove(QString packId) = 0;
    // True when the pack is installed and current afterwards; throws on a failed fetch or write.
    virtual QCoro::Task<bool> download(AssetPack pack, Progress progress) = 0;
    // Works through the missing, then the stale packs; answers those that failed.
    virtual QCoro::Task<QList<AssetPack>> downloadMissing(OverallProgress progress) = 0;
    // What the server offers of the pack; throws when it cannot be asked.
    virtual QCoro::Task<AssetPackOffer> offer(AssetPack pack)
    {
        co_return AssetPackOffer{};
    }
    // The bytes the installed pack's files take on this device; none when it is not installed.
    virtual QCoro::Task<std::optional<qint64>> installedBytes(QString packId)
    {
        co_return std::nullopt;
    }
};

} // namespace lectorio
