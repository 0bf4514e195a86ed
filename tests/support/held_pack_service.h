#pragma once

// The device's asset packs, whose read waits for `hold` first, as a slow disk
// would: a test holds the store's read behind a gate and decides when it lands.

#include "services/asset_packs/installed_asset_pack_service.h"
#include "shared/state/asset_pack_service.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio::test {

class HeldPackService final : public AssetPackService {
public:
    explicit HeldPackService(std::function<QCoro::Task<>()> hold) : _hold(std::move(hold)) {}
    QList<AssetPack> packs() const override { return _inner->packs(); }
    QCoro::Task<bool> isInstalled(QString packId) override
    {
        QCoro::Task<> holding = _hold();
        co_await std::move(holding);
        QCoro::Task<bool> reading = _inner->isInstalled(std::move(packId));
        co_return co_await std::move(reading);
    }
    QCoro::Task<bool> isBundled(QString packId) override { return _inner->isBundled(std::move(packId)); }
    bool canDownload() const override { return _inner->canDownload(); }
    QCoro::Task<> remove(QString packId) override { return _inner->remove(std::move(packId)); }
    QCoro::Task<bool> download(AssetPack pack, Progress progress) override
    {
        return _inner->download(std::move(pack), std::move(progress));
    }
    QCoro::Task<QList<AssetPack>> downloadMissing(OverallProgress progress) override
    {
        return _inner->downloadMissing(std::move(progress));
    }

private:
    std::shared_ptr<AssetPackService> _inner = installedAssetPackService();
    std::function<QCoro::Task<>()> _hold;
};

} // namespace lectorio::test
