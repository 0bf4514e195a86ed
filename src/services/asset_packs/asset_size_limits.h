#pragma once

// How large a file of each kind of asset may be before a reader refuses it:
// about ten times the largest real one, so that a damaged or hostile file
// fails at once instead of taking the memory its parse would need.

#include <QString>

namespace lectorio {

[[nodiscard]] qint64 assetSizeLimit(const QString &assetPath);

} // namespace lectorio
