/*
 * Holds the single object whose signal announces pack changes.
 */
#include "services/asset_packs/asset_pack_changes.h"

namespace lectorio {

AssetPackChanges &AssetPackChanges::instance()
{
    static AssetPackChanges changes;
    return changes;
}

} // namespace lectorio
