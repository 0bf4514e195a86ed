#pragma once

// The letters timeline: dated letters grouped by century, earliest first,
// as one flat list of century headers, letter rows and gaps.

#include "models/letters/letter.h"

#include <QList>
#include <QSet>

namespace lectorio {

// Year 100 is in the 1st century, 101 in the 2nd.
[[nodiscard]] int letterCentury(int year);
// "1st", "2nd", "11th", "23rd".
[[nodiscard]] QString englishOrdinal(int n);

struct LettersTimelineItem {
    enum class Kind { header, letter, gap };
    Kind kind = Kind::gap;
    int century = 0;
    int count = 0;          // the century's letters (headers)
    bool expanded = false;  // headers
    Letter letter;          // letter rows
};

// Letters without a year are left out; a century's letters show when it is
// expanded or every century is.
[[nodiscard]] QList<LettersTimelineItem> lettersTimelineItems(const QList<Letter> &letters,
                                                              const QSet<int> &expanded, bool expandAll);

} // namespace lectorio
