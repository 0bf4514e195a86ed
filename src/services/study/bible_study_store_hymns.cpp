/*
 * Loads the hymn library into the store and joins its lists to answer which hymns belong to a
 * verse. A lookup starts from the scripture references covering the verse, then resolves the hymn,
 * its links, its hymnal appearances and their tunes. Results are copies, so they stay valid when a
 * reload replaces the library.
 */
#include "services/study/bible_study_store.h"

#include "services/hymns/hymn_data_service.h"

#include <QHash>
#include <QPointer>

#include <algorithm>

namespace lectorio {

QCoro::Task<> BibleStudyStore::hydrateHymnLibrary()
{
    // Calls made before the first load ends each start one of their own; the reload count then
    // decides which is kept.
    if (!_hymnLibrary)
        co_await reloadHymnsFromStorage();
}

QCoro::Task<> BibleStudyStore::reloadHymnsFromStorage()
{
    QPointer<BibleStudyStore> self(this);
    // If reload 2 starts while 1 waits, the count stands at 2 and 1 drops its library, whichever
    // finishes first.
    const quint64 reload = ++_hymnReloads;
    HymnLibrary library = co_await HymnDataService::instance().load();
    if (!self || reload != _hymnReloads)
        co_return;
    _hymnLibrary = std::move(library);
    Q_EMIT changed();
}

QList<HymnLookupResult> BibleStudyStore::getHymnsForVerse(const QString &bookId, int chapter, int verse) const
{
    if (!_hymnLibrary)
        return {};
    const HymnLibrary &library = *_hymnLibrary;
    QList<HymnLookupResult> results;
    // The pointers refer into the library's lists, which must stay unchanged until the function
    // returns.
    QHash<QString, const Hymn *> hymnById;
    QHash<QString, const HymnalSource *> sourceByCode;
    QHash<QString, const Tune *> tuneByCode;
    for (const HymnScriptureRef &ref : library.scriptureRefs) {
        if (!ref.covers(bookId, chapter, verse))
            continue;
        // Indexed only once a reference matches: most verses match none.
        if (hymnById.isEmpty()) {
            for (const Hymn &hymn : library.hymns)
                hymnById.insert(hymn.id, &hymn);
            for (const HymnalSource &source : library.sources)
                sourceByCode.insert(source.shortCode, &source);
            for (const Tune &tune : library.tunes)
                tuneByCode.insert(tune.shortCode, &tune);
        }
        const Hymn *hymn = hymnById.value(ref.hymnId);
        // A reference to an id that no hymn has is skipped.
        if (!hymn)
            continue;
        QList<HymnExternalLink> links;
        for (const HymnExternalLink &link : library.externalLinks)
            if (link.hymnId == hymn->id)
                links.push_back(link);
        // A stable sort keeps links of equal sort order in library order.
        std::stable_sort(links.begin(), links.end(), [](const HymnExternalLink &a, const HymnExternalLink &b) {
            return a.sortOrder < b.sortOrder;
        });
        bool printed = false;
        for (const HymnalAppearance &appearance : library.appearances) {
            if (appearance.hymnId != hymn->id)
                continue;
            printed = true;
            // A hymnal or tune code without a match still gives a result, with that field left
            // empty.
            const HymnalSource *source = sourceByCode.value(appearance.hymnalShortCode);
            const Tune *tune = appearance.tuneShortCode ? tuneByCode.value(*appearance.tuneShortCode) : nullptr;
            results.push_back(HymnLookupResult{
                .hymn = *hymn,
                .scriptureRef = ref,
                .hymnal = source ? std::optional<HymnalSource>(*source) : std::nullopt,
                .tune = tune ? std::optional<Tune>(*tune) : std::nullopt,
                .hymnNumber = appearance.hymnNumber,
                .audioUrl = appearance.audioUrl,
                .audioUrlPiano = appearance.audioUrlPiano,
                .audioUrlOrgan = appearance.audioUrlOrgan,
                .externalLinks = links,
            });
        }
        // A hymn without appearances still gets one result per covering reference, without hymnal
        // details. With three appearances and two covering references it would get six.
        if (!printed)
            results.push_back(HymnLookupResult{.hymn = *hymn, .scriptureRef = ref, .externalLinks = links});
    }
    return results;
}

} // namespace lectorio
