#pragma once

// One book of a compact commentary index laid out for asking verse by verse:
// the remarks keyed at each verse and, per chapter, the runs that may reach
// into it, each list in the index's own order.

#include "models/commentary/commentary.h"

#include <QHash>
#include <QList>

#include <map>

namespace lectorio {

class CommentaryBookLookup final {
public:
    // A remark as the index keys it: its first verse and its number there (from 1).
    struct Place final {
        int chapter = 0;
        int verse = 0;
        int number = 0;
        const CommentaryCompactEntry *remark = nullptr;
    };

    // The chapters must outlive the lookup unchanged.
    explicit CommentaryBookLookup(const CommentaryCompactIndex::Chapters &chapters);

    // Keyed exactly at the verse.
    [[nodiscard]] QList<Place> keyedAt(int chapter, int verse) const;
    // Keyed earlier and running on to the verse or past it.
    [[nodiscard]] QList<Place> coveringAt(int chapter, int verse) const;

private:
    QHash<qint64, QList<Place>> _keyed;
    // Key chapter -> the runs that start at or before it and end in it or later.
    std::map<int, QList<Place>> _runs;
};

} // namespace lectorio
