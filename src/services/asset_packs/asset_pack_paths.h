#pragma once

// The path rules every read and write of a pack file goes through.

#include "services/asset_packs/asset_pack_catalog.h"

#include <QString>

namespace lectorio {

// A path a pack folder may serve: relative, with no backslash, no empty, "."
// or ".." segment, no drive letter (no ":" at all) and no NUL (the system
// would end the name there), so joining it to the folder cannot leave the
// folder.
[[nodiscard]] bool isContainedAssetPath(const QString &assetPath);

// Whether path, cleaned, lies strictly inside folder (no links resolved).
[[nodiscard]] bool isInsideFolder(const QString &path, const QString &folder);

// Whether a path a pack's published list names may be written into the pack
// folder: contained, under the pack's own asset prefix, and (with any links
// among its existing parent folders resolved) still inside the folder.
[[nodiscard]] bool isWritablePackPath(const AssetPack &pack, const QString &assetPath, const QString &packDir);

} // namespace lectorio
