/*
 * Answers each listing by scanning the loaded documents afresh and asking the reader store what is
 * bookmarked; nothing is cached between calls. The object holds references to the document list
 * and the store, so both must outlive it. The returned lists hold copies. matchesFacets is the
 * shared test behind both filtered listings, and each of those handles savedOnly itself.
 */
#include "features/confessions/application/confession_browse.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/application/confession_traditions.h"

#include <algorithm>
#include <set>

namespace lectorio {

QList<ConfessionDocument> ConfessionBrowse::featuredFor() const
{
    QList<ConfessionDocument> out;
    for (const ConfessionDocument &document : _documents)
        if (document.meta.kind == QLatin1String("creed"))
            out.append(document);
    return out;
}

QList<ConfessionDocument> ConfessionBrowse::savedFor() const
{
    QList<ConfessionDocument> out;
    for (const ConfessionDocument &document : _documents)
        if (_reader.isDocumentBookmarked(document.meta.id))
            out.append(document);
    return out;
}

// The outer loop runs over the bookmarks, so the result follows their order and not the
// catalogue's. A document with two saved sections appears twice, each time with a different
// section.
QList<ConfessionSavedSection> ConfessionBrowse::savedSectionsFor() const
{
    QList<ConfessionSavedSection> out;
    for (const ConfessionBookmarkRef &ref : _reader.sectionBookmarks()) {
        const auto document = std::find_if(_documents.cbegin(), _documents.cend(),
                                           [&](const ConfessionDocument &d) { return d.meta.id == ref.documentId; });
        // This check must come before document is dereferenced below, since a bookmark can outlast
        // the loaded list.
        if (document == _documents.cend())
            continue;
        if (const ConfessionSection *section = document->sectionById(ref.sectionId))
            out.append({*document, *section});
    }
    return out;
}

// A facet that is not set lets every document through; those that are set must all match.
bool ConfessionBrowse::matchesFacets(const ConfessionDocument &document, const ConfessionFilters &filters)
{
    if (filters.kindGroup && confessionKindGroup(document.meta) != *filters.kindGroup)
        return false;
    if (filters.tradition && !ConfessionTraditions::matches(document.meta, *filters.tradition))
        return false;
    // Both sides are optionals, so a document with no known century compares unequal to a set
    // filter and is left out.
    if (filters.century && ConfessionDisplayMeta::forMeta(document.meta).century != filters.century)
        return false;
    return true;
}

QList<ConfessionDocument> ConfessionBrowse::browseFor(const ConfessionFilters &filters) const
{
    QList<ConfessionDocument> out;
    // Unlike the facets, savedOnly needs the reader store, which is why it is tested here and not
    // in the static matchesFacets.
    for (const ConfessionDocument &document : _documents)
        if (matchesFacets(document, filters) && (!filters.savedOnly || _reader.isDocumentBookmarked(document.meta.id)))
            out.append(document);
    return out;
}

QList<ConfessionSavedSection> ConfessionBrowse::browseSavedSectionsFor(const ConfessionFilters &filters) const
{
    if (!filters.savedOnly)
        return {};
    QList<ConfessionSavedSection> out;
    // savedSectionsFor returns a temporary that lives until the loop ends, so its entries can be
    // moved out instead of copied again.
    for (ConfessionSavedSection &saved : savedSectionsFor())
        if (matchesFacets(saved.document, filters))
            out.append(std::move(saved));
    return out;
}

QStringList ConfessionBrowse::traditionsFor() const
{
    QList<ConfessionMeta> metas;
    for (const ConfessionDocument &document : _documents)
        metas.append(document.meta);
    return ConfessionTraditions::distinct(metas);
}

QList<int> ConfessionBrowse::centuriesFor() const
{
    // The set both sorts and removes duplicates: documents from centuries 17, 16 and 17 give 16,
    // 17.
    std::set<int> centuries;
    for (const ConfessionDocument &document : _documents)
        if (const auto century = ConfessionDisplayMeta::forMeta(document.meta).century)
            centuries.insert(*century);
    return QList<int>(centuries.cbegin(), centuries.cend());
}

} // namespace lectorio
