#include "services/hymns/hymn_data_visibility.h"

#include <QSet>

namespace lectorio {
namespace {

template <typename T, typename Keep> QList<T> keptOf(const QList<T> &items, Keep keep)
{
    QList<T> kept;
    kept.reserve(items.size());
    for (const T &item : items)
        if (keep(item))
            kept.push_back(item);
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
