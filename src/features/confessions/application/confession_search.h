#pragma once

// The confessions tab's search: a linear scan over every loaded section,
// run on every rebuild, with four tabs and four sorts.

#include "features/confessions/application/confession_browse.h"
#include "models/confessions/confession_document.h"

#include <QList>
#include <QString>

namespace lectorio {

enum class ConfessionSearchTab { all, exact, topics, documents };
enum class ConfessionSearchSort { relevance, title, oldest, newest };

[[nodiscard]] QString confessionSearchTabLabel(ConfessionSearchTab tab);
[[nodiscard]] QString confessionSearchSortLabel(ConfessionSearchSort sort);
[[nodiscard]] const QList<ConfessionSearchTab> &confessionSearchTabs();
[[nodiscard]] const QList<ConfessionSearchSort> &confessionSearchSorts();

class ConfessionSearch final {
public:
    // The query is trimmed here.
    ConfessionSearch(const QList<ConfessionDocument> &documents, const QString &query, ConfessionSearchTab tab,
                     ConfessionSearchSort sort);

    [[nodiscard]] QList<ConfessionSavedSection> sectionHitsFor() const;
    // Title, abbreviation, description and tradition labels; the tab plays no part.
    [[nodiscard]] QList<ConfessionDocument> documentHitsFor() const;
    // The documents whose text is not on the device, so that no section of theirs was searched.
    // The documents without text on the device, whose words are not searched.
    [[nodiscard]] QStringList unsearchedIds() const;
    // "12 RESULTS IN 3 DOCUMENTS", "0 RESULTS", "1 DOCUMENT". The "All" tab
    // counts the documents found by their header with the sections.
    [[nodiscard]] static QString countLabel(ConfessionSearchTab tab, const QList<ConfessionSavedSection> &sections,
                                            const QList<ConfessionDocument> &documents);
    // Negative when a sorts before b; documents without a year stay last under both year sorts.
    [[nodiscard]] static int _compareDocs(const ConfessionDocument &a, const ConfessionDocument &b,
                                          ConfessionSearchSort sort);

private:
    const QList<ConfessionDocument> &_documents;
    QString _query;
    ConfessionSearchTab _tab;
    ConfessionSearchSort _sort;
};

} // namespace lectorio
