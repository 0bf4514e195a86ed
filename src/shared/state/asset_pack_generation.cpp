#include "shared/state/asset_pack_generation.h"

#include "services/asset_packs/asset_pack_changes.h"

namespace lectorio {

AssetPackGeneration::AssetPackGeneration(QObject *parent) : QObject(parent)
{
    // Queued: the services that cache pack files drop what they read first, so
    // that what the screens read again comes from the new files.
    connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, this, &AssetPackGeneration::_bump,
            Qt::QueuedConnection);
}

void AssetPackGeneration::_bump()
{
    ++_counter;
    Q_EMIT changed();
}

} // namespace lectorio
