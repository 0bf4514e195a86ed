/*
 * Supplies a service that lists the catalogue, reports no pack as installed or shipped, and fails
 * its downloads by throwing.
 */
#include "shared/state/asset_pack_service.h"

#include <stdexcept>

namespace lectorio {

namespace {

constexpr const char *kAssetPacksUnavailable = "asset packs are not available yet";

class UnavailableAssetPackService final : public AssetPackService {
public:
    QList<AssetPack> packs() const override { return assetPackCatalogue(); }
    QCoro::Task<bool> isInstalled(QString) override { co_return false; }
    QCoro::Task<bool> isBundled(QString) override { co_return false; }
    QCoro::Task<> remove(QString) override { co_return; }
    QCoro::Task<bool> download(AssetPack, Progress) override
    {
        // The co_return below is never reached, yet it makes this function a coroutine: the
        // exception is kept in the task and surfaces where the caller awaits it, not at the call.
        throw std::runtime_error(kAssetPacksUnavailable);
        co_return false;
    }
    QCoro::Task<QList<AssetPack>> downloadMissing(OverallProgress) override
    {
        throw std::runtime_error(kAssetPacksUnavailable);
        co_return {};
    }
};

} // namespace

std::shared_ptr<AssetPackService> unavailableAssetPackService()
{
    return std::make_shared<UnavailableAssetPackService>();
}

} // namespace lectorio
