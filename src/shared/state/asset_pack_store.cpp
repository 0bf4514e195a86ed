#include "shared/state/asset_pack_store.h"

namespace lectorio {

AssetPackStore::AssetPackStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> AssetPackStore::downloadMissing()
{
    co_return;
}

} // namespace lectorio
