/*
 * Answers chapter and rail-window lookups straight from the index, keeping no state of its own.
 */
#include "features/chronology/application/chronology_rail_window.h"

#include "services/chronology/chronology_index.h"

#include <algorithm>

namespace lectorio {

QMap<int, Pericope> ChronologyRailWindow::pericopeStartsIn(const ChronologyIndex &index, const QString &bookId,
                                                           int chapter)
{
    // The map sorts by start verse, whatever order the index lists the pericopes in.
    QMap<int, Pericope> starts;
    for (const Pericope &p : index.forBook(bookId)) {
        if (p.startChapter == chapter)
            starts.insert(p.startVerse, p);
    }
    return starts;
}

QList<ChronologyRailWindow::Entry> ChronologyRailWindow::pericopesInRailRange(const ChronologyIndex &index, double a,
                                                                            double b)
{
    // Written as a negation so that a NaN bound is refused too; it also rules out a zero divisor
    // below.
    if (!(a < b))
        return {};
    // Every placed pericope is a stop and the stops ascend, so the window is one run of them.
    const ChronologyRailStops &stops = index.railStops();
    const QList<double> &fractions = stops.fractions();
    QList<Entry> kept;
    // Both ends are inclusive. The fraction's offset also picks the pericope, as the two lists run
    // in parallel: in a window of 0.2 to 0.6, a stop at 0.3 gets position 0.25.
    for (auto it = std::lower_bound(fractions.cbegin(), fractions.cend(), a); it != fractions.cend() && *it <= b; ++it)
        kept.push_back({(*it - a) / (b - a), stops.pericopes()[it - fractions.cbegin()]});
    if (kept.size() <= kMaxEntries)
        return kept;
    QList<Entry> thinned;
    thinned.reserve(kMaxEntries);
    // With 100 kept, the indexes run 0, 2, 5, 7 up to 97: the first stop always stays, the last
    // does not.
    for (qsizetype i = 0; i < kMaxEntries; ++i)
        thinned.push_back(kept[kept.size() * i / kMaxEntries]);
    return thinned;
}

QList<ChronologyRailScale::Segment> ChronologyRailWindow::eraSegmentsIn(const ChronologyIndex &index, double a,
                                                                      double b)
{
    return index.scale().segments(a, b);
}

} // namespace lectorio
