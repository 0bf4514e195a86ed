#include "shared/state/asset_pack_generation.h"

#include "services/asset_packs/asset_pack_changes.h"

namespace lectorio {

AssetPackGeneration::AssetPackGeneration(QObject *parent) : QObject(parent)
{
    connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, this, &AssetPackGeneration::_bump);
}

void AssetPackGeneration::_bump()
{
    ++_counter;
    Q_EMIT changed();
}

} // namespace lectorio
