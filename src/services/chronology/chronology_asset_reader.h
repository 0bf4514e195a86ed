#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Reads a built-in asset ("assets/chronology/eras.json") as text; throws when
// it cannot. The chronology indexes take one so that tests can serve their own.
using ChronologyAssetReader = std::function<QCoro::Task<QString>(QString)>;

[[nodiscard]] QCoro::Task<QString> readBuiltInChronologyAsset(QString assetPath);

} // namespace lectorio
