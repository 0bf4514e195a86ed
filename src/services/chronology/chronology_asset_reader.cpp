/*
 * Serves chronology assets as text by wrapping the asset pack service's built-in loader in a
 * coroutine.
 */
#include "services/chronology/chronology_asset_reader.h"

#include "services/asset_packs/asset_pack_service.h"

namespace lectorio {

QCoro::Task<QString> readBuiltInChronologyAsset(QString assetPath) { co_return AssetPacks::loadBuiltIn(assetPath); }

} // namespace lectorio
