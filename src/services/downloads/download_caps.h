#pragma once

// How large a download of each kind may grow before it is refused: a
// hostile or broken server must not fill the memory or the disk.

#include <QtGlobal>

#include <algorithm>
#include <optional>

namespace lectorio {

// JSON content (collections, commentaries, books, chunk lists): well above
// the largest real item.
inline constexpr qint64 kJsonContentCap = 64LL * 1024 * 1024;
// Portraits and covers.
inline constexpr qint64 kImageCap = 16LL * 1024 * 1024;

// The bytes a download with a stated size may reach: the size with a margin
// for a catalogue that rounds; the kind's cap when no size is stated.
[[nodiscard]] constexpr qint64 downloadBound(std::optional<qint64> statedBytes, qint64 kindCap)
{
    if (!statedBytes || *statedBytes <= 0)
        return kindCap;
    return *statedBytes + std::max<qint64>(*statedBytes / 10, 64 * 1024);
}

} // namespace lectorio
