/*
 * Reduces the six hymn lists to what the appearances reach. One pass over the appearances collects
 * the hymn ids, hymnal codes and tune codes they name, and each other list is then filtered
 * against one of those sets. Lookups are by hash, so the order of the appearances does not matter.
 */
#include "services/hymns/hymn_data_visibility.h"

#include <QSet>

namespace lectorio {
namespace {

// Shares the list when everything stays, the usual case.
template <typename T, typename Keep> QList<T> keptOf(const QList<T> &items, Keep keep)
{
    qsizetype firstDropped = 0;
    while (firstDropped < items.size() && keep(items.at(firstDropped)))
        ++firstDropped;
    if (firstDropped == items.size())
        return items;
    // The item at firstDropped has already failed the test, so the copy takes those before it and
    // the loop resumes one past it. With five items of which the third fails, firstDropped is 2:
    // two items are copied and testing goes on at index 3.
    QList<T> kept = items.first(firstDropped);
    for (qsizetype i = firstDropped + 1; i < items.size(); ++i)
        if (keep(items.at(i)))
            kept.push_back(items.at(i));
    return kept;
}

} // namespace

VisibleHymnData filterVisibleHymnData(const QList<HymnalAppearance> &appearances, const QList<HymnExternalLink> &links,
                                      const QList<HymnalSource> &sources, const QList<Hymn> &hymns,
                                      const QList<HymnScriptureRef> &scriptureRefs, const QList<Tune> &tunes)
{
    // Every appearance names a visible hymn, so all appearances stay.
    QSet<QString> visibleHymns;
    QSet<QString> usedHymnals;
    QSet<QString> usedTunes;
    for (const HymnalAppearance &appearance : appearances) {
        visibleHymns.insert(appearance.hymnId);
        usedHymnals.insert(appearance.hymnalShortCode);
        // An appearance without a tune code still keeps its hymn and hymnal.
        if (appearance.tuneShortCode)
            usedTunes.insert(*appearance.tuneShortCode);
    }
    return VisibleHymnData{
        .sources = keptOf(sources, [&](const HymnalSource &s) { return usedHymnals.contains(s.shortCode); }),
        .tunes = keptOf(tunes, [&](const Tune &t) { return usedTunes.contains(t.shortCode); }),
        .hymns = keptOf(hymns, [&](const Hymn &h) { return visibleHymns.contains(h.id); }),
        .appearances = appearances,
        .scriptureRefs =
            keptOf(scriptureRefs, [&](const HymnScriptureRef &r) { return visibleHymns.contains(r.hymnId); }),
        .externalLinks = keptOf(links, [&](const HymnExternalLink &l) { return visibleHymns.contains(l.hymnId); }),
    };
}

} // namespace lectorio
