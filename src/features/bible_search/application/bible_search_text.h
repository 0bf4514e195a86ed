#pragma once

// Words as the Bible search compares them. Index, query and highlight all cut
// text with the one word pattern below and fold every word the same way, so
// a plain substring test on the normal forms finds words by their starts.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace lectorio {

// Calls fn(start, end) for each maximal run of word characters in text order:
// Unicode letters, marks and numbers, U+0027 and U+2019. A lone surrogate
// separates words. Offsets are UTF-16 positions, end exclusive.
void forEachSearchWord(QStringView text, const std::function<void(qsizetype, qsizetype)> &fn);

// Lower case without apostrophes, combining marks or the common Latin
// accents; Greek and Hebrew go to the tagged-text normaliser. May be empty.
[[nodiscard]] QString foldSearchWord(QStringView word);

// " " followed by each non-empty folded word and one space: " in the beginning ".
// A text without words gives " ".
[[nodiscard]] QString normalizeForSearch(QStringView text);

struct SearchHighlightRange {
    qsizetype start = 0;
    qsizetype end = 0;
    friend bool operator==(const SearchHighlightRange &, const SearchHighlightRange &) = default;
};

// The words of the verse whose fold starts with a term (or, with `stem`,
// whose stem starts with a stemmed term), as whole matches in text order.
[[nodiscard]] QList<SearchHighlightRange> searchHighlightRanges(QStringView text, const QStringList &terms, bool stem);

} // namespace lectorio
