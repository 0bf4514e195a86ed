#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The text of an asset this build may not carry: none, without a failure,
// when neither an installed pack nor the built-in assets hold the path.
// Throws as AssetPacks::loadString does when the file is there but unreadable.
QCoro::Task<std::optional<QString>> loadOptionalAsset(QString assetPath);
// Whether an installed pack or the built-in assets hold the path.
QCoro::Task<bool> optionalAssetShipped(QString assetPath);

} // namespace lectorio
