#pragma once

// How large a file of each kind of asset may be before a reader refuses it:
// about ten times the largest real one, so that a damaged or hostile file
// fails at once instead of taking the memory its parse would need.

#include <QString>
#include <QtGlobal>

namespace lectorio {

[[nodiscard]] qint64 assetSizeLimit(const QString &assetPath);

// A pack's manifest ("pack.json") lists its files: some thousand names at most.
inline constexpr qint64 kMaxPackManifestBytes = 8 * 1024 * 1024;

} // namespace lectorio
