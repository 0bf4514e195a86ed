#pragma once

// Lenient readers for marks that arrive in side-cars and online chapters:
// malformed entries are skipped, never thrown.

#include "services/bible/sidecars/bible_chapter_marks.h"
#include "utils/json.h"

#include <QList>

#include <optional>
#include <string>
#include <utility>

namespace lectorio::wire {

// A decimal integer key such as "12" or "-3"; anything else gives none.
[[nodiscard]] std::optional<int> intKey(const std::string &key);
// A JSON integer (2.0 is not one) that fits an int.
[[nodiscard]] std::optional<int> integer(const Json &value);
// Any JSON number truncated toward zero.
[[nodiscard]] std::optional<int> truncated(const Json &value);

// The items of the array under `key` that `read` takes; a missing key or a
// value that is no array gives none.
[[nodiscard]] QList<int> intList(const Json &object, const char *key, std::optional<int> (*read)(const Json &));

// Verse → marks from an object keyed by verse numbers, each verse an array
// of entries that `readEntry` turns into a mark or none (skipped); a verse
// left without marks is left out.
template <class Mark, class ReadEntry>
[[nodiscard]] VerseMarks<Mark> verseMarks(const Json &value, ReadEntry readEntry)
{
    VerseMarks<Mark> out;
    if (!value.is_object())
        return out;
    for (const auto &[key, entries] : value.items()) {
        const std::optional<int> verse = intKey(key);
        if (!verse || !entries.is_array())
            continue;
        QList<Mark> list;
        for (const Json &entry : entries)
            if (std::optional<Mark> mark = readEntry(entry))
                list.push_back(std::move(*mark));
        if (!list.isEmpty())
            out.insert(*verse, list);
    }
    return out;
}

} // namespace lectorio::wire
