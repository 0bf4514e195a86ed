#pragma once

// Occurrence counts folded into the canon divisions: a total per division
// and the counts of its books, both in the order they first appear.

#include "constants/canon_divisions.h"

#include <QList>
#include <QPair>
#include <QString>

namespace lectorio {

// Book id and count, in the order given.
using BookCounts = QList<QPair<QString, int>>;

struct CanonDistribution final {
    struct DivisionTotal {
        BibleCanonDivision division = BibleCanonDivision::other;
        int total = 0;
        friend bool operator==(const DivisionTotal &, const DivisionTotal &) = default;
    };
    struct DivisionBooks {
        BibleCanonDivision division = BibleCanonDivision::other;
        BookCounts books;
        friend bool operator==(const DivisionBooks &, const DivisionBooks &) = default;
    };

    QList<DivisionTotal> divisionTotals;
    QList<DivisionBooks> booksByDivision;

    // Counts of 0 or less are skipped; each book goes to divisionForBookId's division.
    [[nodiscard]] static CanonDistribution fromCounts(const BookCounts &counts);
    [[nodiscard]] static const CanonDistribution &empty();

    [[nodiscard]] bool isEmpty() const { return divisionTotals.isEmpty(); }
    // 0 for a division without counts.
    [[nodiscard]] int totalOf(BibleCanonDivision division) const;
    // Empty for a division without counts.
    [[nodiscard]] BookCounts booksOf(BibleCanonDivision division) const;

    friend bool operator==(const CanonDistribution &, const CanonDistribution &) = default;
};

} // namespace lectorio
