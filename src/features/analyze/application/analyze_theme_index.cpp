/*
 * Counts theme names over the featured, classic and recent pairs in that order, then sorts the
 * totals for display.
 */
#include "features/analyze/application/analyze_theme_index.h"

#include <QHash>

#include <algorithm>

namespace lectorio {

QList<ThemeIndexEntry> analyzeThemeIndex(const AnalyzeHomeData &homeData)
{
    // Points into homeData instead of copying the pairs; the pointers are used only during this
    // call. The featured pair goes first, so its hues win.
    QList<const AnalysisPair *> pairs{&homeData.featuredPair};
    for (const AnalysisPair &pair : homeData.classicPairs)
        pairs.append(&pair);
    for (const RecentAnalysis &recent : homeData.recentPairs)
        pairs.append(&recent.pair);
    QList<ThemeIndexEntry> entries;
    QHash<QString, qsizetype> positions;
    for (const AnalysisPair *pair : std::as_const(pairs))
        for (const ThemeShare &share : pair->themes) {
            const auto found = positions.constFind(share.name);
            if (found != positions.constEnd()) {
                ++entries[*found].count;
                continue;
            }
            // Stores the index the next append will fill. Indexes survive the list growing, but
            // not the sort, which therefore comes last.
            positions.insert(share.name, entries.size());
            entries.append({.name = share.name, .hue = share.hue, .count = 1});
        }
    std::stable_sort(entries.begin(), entries.end(), [](const ThemeIndexEntry &a, const ThemeIndexEntry &b) {
        if (a.count != b.count)
            return a.count > b.count;
        // Names are unique by now, so ties are settled completely.
        return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
    });
    return entries;
}

} // namespace lectorio
