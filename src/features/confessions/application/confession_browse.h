#pragma once

// What the confessions tab lists for its facets, worked out on every
// rebuild from the loaded documents (in catalogue order, which every list keeps).

#include "features/confessions/application/confession_filters.h"
#include "models/confessions/confession_document.h"

#include <QList>
#include <QStringList>

namespace lectorio {

class ConfessionReaderStore;

// A document with one of its sections, as saved rails and search hits carry it.
struct ConfessionSavedSection {
    ConfessionDocument document;
    ConfessionSection section;
};

class ConfessionBrowse final {
public:
    ConfessionBrowse(const QList<ConfessionDocument> &documents, const ConfessionReaderStore &reader)
        : _documents(documents), _reader(reader)
    {
    }

    // The documents of kind exactly "creed".
    [[nodiscard]] QList<ConfessionDocument> featuredFor() const;
    // Bookmarked as a whole document.
    [[nodiscard]] QList<ConfessionDocument> savedFor() const;
    // Newest bookmark first; a bookmark whose document or section is not loaded is skipped.
    [[nodiscard]] QList<ConfessionSavedSection> savedSectionsFor() const;
    [[nodiscard]] QList<ConfessionDocument> browseFor(const ConfessionFilters &filters) const;
    // Empty unless savedOnly; then the saved sections whose document passes the facets.
    [[nodiscard]] QList<ConfessionSavedSection> browseSavedSectionsFor(const ConfessionFilters &filters) const;
    [[nodiscard]] QStringList traditionsFor() const;
    // Ascending; documents without a century add nothing.
    [[nodiscard]] QList<int> centuriesFor() const;
    // Kind group, tradition and century, each when set; savedOnly plays no part.
    [[nodiscard]] static bool matchesFacets(const ConfessionDocument &document, const ConfessionFilters &filters);

private:
    const QList<ConfessionDocument> &_documents;
    const ConfessionReaderStore &_reader;
};

} // namespace lectorio
