#pragma once

#include "shared/state/asset_pack_service.h"

#include <memory>

namespace lectorio {

// The program's asset-pack service: installed state from AssetPacks, shipped
// state from the bundle probe, downloads through AssetPackDownloader.
[[nodiscard]] std::shared_ptr<AssetPackService> installedAssetPackService();

} // namespace lectorio
