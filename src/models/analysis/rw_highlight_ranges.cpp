/*
 * Finds quoted phrases in a text and settles their overlaps. rwHighlightRanges has locatedPhrases
 * build ranges sorted by start, then hands them to one of two resolvers: _firstWins drops a whole
 * range that runs into one already kept, while _carve cuts longer ranges around shorter ones. Both
 * expect ranges that lie inside the text, and _firstWins also depends on the sorting.
 */
#include "models/analysis/rw_highlight_ranges.h"

#include <algorithm>
#include <vector>

namespace lectorio {
namespace {

QList<RwHighlightRange> locatedPhrases(const QString &text, const QList<ReferenceHighlight> &highlights)
{
    QList<RwHighlightRange> ranges;
    for (const ReferenceHighlight &highlight : highlights) {
        const QString phrase = highlight.text.trimmed();
        if (phrase.isEmpty())
            continue;
        qsizetype at = text.indexOf(phrase);
        // Searched in the text itself, so a match never runs past it.
        if (at < 0)
            at = text.indexOf(phrase, 0, Qt::CaseInsensitive);
        // A phrase found neither way is left out. One quoted twice gives the same range twice, and
        // either resolver reduces that to one.
        if (at >= 0)
            ranges.append({highlight.dimension, int(at), int(at + phrase.size())});
    }
    std::stable_sort(ranges.begin(), ranges.end(), [](const RwHighlightRange &a, const RwHighlightRange &b) { return a.start < b.start; });
    return ranges;
}

QList<RwHighlightRange> _firstWins(const QList<RwHighlightRange> &ranges)
{
    QList<RwHighlightRange> kept;
    // End of the last kept range. With [0,10), [5,8) and [10,12) the second is dropped and the
    // third stays, since ends are exclusive and ranges may touch.
    int lastEnd = 0;
    for (const RwHighlightRange &range : ranges)
        if (range.start >= lastEnd) {
            kept.append(range);
            lastEnd = range.end;
        }
    return kept;
}

bool holdsLetterOrDigit(QStringView piece)
{
    // Goes by code points, so a letter stored as a surrogate pair is still recognised.
    for (const char32_t c : piece.toUcs4())
        if (QChar::isLetter(c) || QChar::isDigit(c))
            return true;
    return false;
}

// The piece [start, end) without whitespace at either end; empty when nothing is left.
std::pair<int, int> _trimRun(const QString &text, int start, int end)
{
    while (start < end && text.at(start).isSpace())
        ++start;
    while (end > start && text.at(end - 1).isSpace())
        --end;
    return {start, end};
}

QList<RwHighlightRange> _carve(const QString &text, const QList<RwHighlightRange> &ranges)
{
    std::vector<int> order(ranges.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    // Shortest first, so a phrase inside a longer one claims its characters before the longer one
    // can. Equal lengths keep text order.
    std::stable_sort(order.begin(), order.end(), [&ranges](int a, int b) {
        return ranges[a].end - ranges[a].start < ranges[b].end - ranges[b].start;
    });
    std::vector<int> owner(text.size(), -1);
    for (const int index : order)
        for (int at = ranges[index].start; at < ranges[index].end; ++at)
            if (owner[at] < 0)
                owner[at] = index;
    QList<RwHighlightRange> pieces;
    // Each run of characters with one owner becomes a piece. With [0,20) and [5,10) the pieces are
    // [0,5), [5,10) and [10,20), before trimming.
    for (int start = 0; start < int(owner.size());) {
        int end = start + 1;
        while (end < int(owner.size()) && owner[end] == owner[start])
            ++end;
        if (owner[start] >= 0) {
            const auto [from, to] = _trimRun(text, start, end);
            // Carving can leave scraps such as a lone comma between two phrases; these are not
            // worth a range.
            if (from < to && holdsLetterOrDigit(QStringView(text).mid(from, to - from)))
                pieces.append({ranges[owner[start]].dim, from, to});
        }
        start = end;
    }
    return pieces;
}

} // namespace

QList<RwHighlightRange> rwHighlightRanges(const QString &text, const QList<ReferenceHighlight> &highlights, RwOverlap overlap)
{
    const QList<RwHighlightRange> located = locatedPhrases(text, highlights);
    return overlap == RwOverlap::carve ? _carve(text, located) : _firstWins(located);
}

} // namespace lectorio
