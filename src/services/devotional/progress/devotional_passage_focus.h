#pragma once

// The verses of a scripture step's chapter that the step is about.

#include "models/bible/bible_verse_data.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct DevotionalFocusRange {
    std::optional<int> first;
    std::optional<int> last;
    friend bool operator==(const DevotionalFocusRange &, const DevotionalFocusRange &) = default;
};

// The verses numbered first..last (last defaults to first); all of them
// without a first verse or when none lies in the range.
[[nodiscard]] QList<BibleVerseData> focusVerses(const QList<BibleVerseData> &verses, std::optional<int> first,
                                                std::optional<int> last);

// A route's "verse" value: "16" gives 16..16, "16-20" gives 16..20 (an end
// that is no number counts as the start); anything else gives no range.
[[nodiscard]] DevotionalFocusRange focusRangeFromRoute(const QString &verseValue);

} // namespace lectorio
