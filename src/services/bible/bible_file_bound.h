#pragma once

#include <QtGlobal>

namespace lectorio {

// The most a Bible file kept in the data folder (a downloaded or licensed
// book, index, paragraphs or tagged text) may hold before it is refused: the
// largest real one, a tagged Jeremiah, is under 1 MiB.
inline constexpr qint64 kMaxBibleFileBytes = 16 * 1024 * 1024;

} // namespace lectorio
