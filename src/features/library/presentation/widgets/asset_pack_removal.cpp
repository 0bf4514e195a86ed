#include "features/library/presentation/widgets/asset_pack_removal.h"

#include "features/library/presentation/widgets/library_remove_dialog.h"
#include "shared/state/asset_pack_store.h"

#include <stdexcept>

namespace lectorio {

namespace {

QCoro::Task<> removePackCopy(QPointer<AssetPackStore> store, AssetPack pack)
{
    if (!store)
        throw std::runtime_error("the asset packs are not available");
    co_await store->remove(std::move(pack));
}

} // namespace

QCoro::Task<bool> removeAssetPackWithFeedback(QPointer<QWidget> context, QPointer<AssetPackStore> store, AssetPack pack)
{
    const QString title = pack.title;
    co_return co_await runRemovalWithFeedback(context, title, [store, pack] { return removePackCopy(store, pack); });
}

} // namespace lectorio
