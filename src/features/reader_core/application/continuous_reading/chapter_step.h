#pragma once

// One step to the previous or next chapter, across book boundaries in the
// order and chapter counts of a translation's index.

#include "models/bible/bible_index.h"

#include <QString>

#include <optional>

namespace lectorio {

struct ChapterStep {
    QString bookId;
    QString bookName;
    int chapter = 1;
    bool crossesBook = false;

    // None for a book the index lacks, before the first book and after the last.
    [[nodiscard]] static std::optional<ChapterStep> from(const BibleIndex &index, const QString &bookId, int chapter,
                                                         bool forward);
    // "Genesis 50".
    [[nodiscard]] QString label() const;
};

} // namespace lectorio
