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
// The values (objects, arrays, strings, numbers) a catalogue document may
// hold: an index, a chunk of one, all its chunks together, a patch. Its parse
// takes memory by them as much as by its bytes, so that a file of tiny
// objects well within the byte cap would take many times its size. The
// largest real index, the concise commentary the program ships, holds about
// 28,000, and one at that density would reach this bound only past 70 MB.
inline constexpr qint64 kJsonContentValueCap = 500'000;
// Portraits and covers.
inline constexpr qint64 kImageCap = 16LL * 1024 * 1024;
// One recording: a Bible chapter, a hymn, a confession's section. The longest,
// Psalm 119 read slowly at a high bit rate, is under half of it.
inline constexpr qint64 kRecordingCap = 128LL * 1024 * 1024;
// One narrated paragraph of a letter: minutes of speech.
inline constexpr qint64 kNarrationClipCap = 32LL * 1024 * 1024;
// A desktop installer whose manifest states no size: several times today's.
inline constexpr qint64 kInstallerCap = 1024LL * 1024 * 1024;
// A chapter's verse timings: a few kilobytes.
inline constexpr qint64 kVerseTimingCap = 4LL * 1024 * 1024;

// The bytes a download with a stated size may reach: the size with a margin
// for a catalogue that rounds; the kind's cap when no size is stated.
[[nodiscard]] constexpr qint64 downloadBound(std::optional<qint64> statedBytes, qint64 kindCap)
{
    if (!statedBytes || *statedBytes <= 0)
        return kindCap;
    return *statedBytes + std::max<qint64>(*statedBytes / 10, 64 * 1024);
}

// As downloadBound for a part of what the size was stated for (a chapter of a
// whole recorded Bible): never above the kind's cap.
[[nodiscard]] constexpr qint64 partBound(std::optional<qint64> statedWholeBytes, qint64 kindCap)
{
    return std::min(downloadBound(statedWholeBytes, kindCap), kindCap);
}

} // namespace lectorio
