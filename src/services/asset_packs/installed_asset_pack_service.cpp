/*
 * Adapts the asset-pack modules to the AssetPackService interface and holds no state of its own.
 * The plain calls hand back the task they get from the module behind them. Only offer() and
 * bundled() are coroutines here: one reshapes a file list into an offer, the other turns an id
 * into a pack first. Callers share one object, made on the first call of
 * installedAssetPackService().
 */
#include "services/asset_packs/installed_asset_pack_service.h"

#include "services/asset_packs/asset_pack_bundle_probe.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/session/supabase_config.h"

namespace lectorio {
namespace {

class InstalledAssetPackService final : public AssetPackService {
public:
    QList<AssetPack> packs() const override { return assetPackCatalogue(); }
    QCoro::Task<bool> isInstalled(QString packId) override { return AssetPacks::isInstalled(std::move(packId)); }
    QCoro::Task<bool> isBundled(QString packId) override { return bundled(std::move(packId)); }
    bool canDownload() const override { return SupabaseConfig::isConfigured(); }
    QCoro::Task<> remove(QString packId) override { return AssetPacks::remove(std::move(packId)); }
    QCoro::Task<bool> download(AssetPack pack, Progress progress) override
    {
        return AssetPackDownloader::instance().download(std::move(pack), std::move(progress));
    }
    QCoro::Task<QList<AssetPack>> downloadMissing(OverallProgress progress) override
    {
        return AssetPackDownloader::instance().downloadMissing(std::move(progress));
    }
    QCoro::Task<AssetPackOffer> offer(AssetPack pack) override
    {
        // The offer's size and description come from the pack's file list, so the list is awaited
        // first. The task is a named local and so outlives the await on the next line.
        QCoro::Task<AssetPackDownloader::FileList> listing = AssetPackDownloader::instance()._files(std::move(pack));
        const AssetPackDownloader::FileList list = co_await std::move(listing);
        co_return AssetPackOffer{.bytes = list.bytes, .description = list.description};
    }
    QCoro::Task<std::optional<qint64>> installedBytes(QString packId) override
    {
        return AssetPacks::installedBytes(std::move(packId));
    }

private:
    static QCoro::Task<bool> bundled(QString packId)
    {
        const std::optional<AssetPack> pack = packById(packId);
        // The probe needs the whole pack, so an id for which packById gives none counts as not
        // bundled and the probe is not asked.
        if (!pack)
            co_return false;
        co_return co_await AssetPackBundleProbe::isBundled(*pack);
    }
};

} // namespace

std::shared_ptr<AssetPackService> installedAssetPackService()
{
    static const std::shared_ptr<AssetPackService> service = std::make_shared<InstalledAssetPackService>();
    return service;
}

} // namespace lectorio
