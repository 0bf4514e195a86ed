#include "features/library/presentation/widgets/asset_pack_removal.h"

#include "shared/widgets/catalog/library_remove_dialog.h"
#include "shared/state/asset_pack_store.h"

#include <stdexcept>

namespace lectorio {

namespace {

QCoro::Task<> removePackCopy(AssetPackStore *store, AssetPack pack)
{
    if (!store)
        throw std::runtime_error("the asset packs are not available");
    co_await store->remove(std::move(pack));
}

} // namespace

QCoro::Task<bool> removeAssetPackWithFeedback(QPointer<QWidget> context, QPointer<AssetPackStore> store, AssetPack pack)
{
    // Every argument is made before the await: g++ 12 mishandles temporaries
    // with destructors inside one when a failure passes through it.
    AssetPackStore *packs = store.data();
    std::function<QCoro::Task<>()> removal = [packs, pack] { return removePackCopy(packs, pack); };
    QCoro::Task<bool> running = runRemovalWithFeedback(context, pack.title, std::move(removal));
    co_return co_await std::move(running);
}

} // namespace lectorio
