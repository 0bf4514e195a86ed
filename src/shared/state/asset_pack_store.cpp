#include "shared/state/asset_pack_store.h"

namespace lectorio {

AssetPackStore::AssetPackStore(QObject *parent) : QObject(parent) {}

} // namespace lectorio
