/*
 * Folds book counts into division totals and per-book lists, then answers lookups by a linear
 * search over them. The two lists run in parallel: the same index means the same division in both.
 * Their order follows the input, so equal counts given in another order can compare unequal.
 */
#include "models/word_study/canon_distribution.h"

#include <algorithm>

namespace lectorio {

CanonDistribution CanonDistribution::fromCounts(const BookCounts &counts)
{
    CanonDistribution distribution;
    for (const auto &[bookId, count] : counts) {
        if (count <= 0)
            continue;
        const BibleCanonDivision division = divisionForBookId(bookId);
        qsizetype index = 0;
        while (index < distribution.divisionTotals.size() && distribution.divisionTotals[index].division != division)
            ++index;
        // Both lists grow together, which keeps the shared index valid for the lines below.
        if (index == distribution.divisionTotals.size()) {
            distribution.divisionTotals.append({division, 0});
            distribution.booksByDivision.append({division, {}});
        }
        distribution.divisionTotals[index].total += count;
        BookCounts &books = distribution.booksByDivision[index].books;
        // A repeated book is merged: 3 and later 4 for one id leave a single entry of 7, and the
        // division total also rises by 7.
        auto book = std::find_if(books.begin(), books.end(), [&](const auto &entry) { return entry.first == bookId; });
        if (book == books.end())
            books.append({bookId, count});
        else
            book->second += count;
    }
    return distribution;
}

const CanonDistribution &CanonDistribution::empty()
{
    static const CanonDistribution none;
    return none;
}

int CanonDistribution::totalOf(BibleCanonDivision division) const
{
    for (const DivisionTotal &entry : divisionTotals)
        if (entry.division == division)
            return entry.total;
    return 0;
}

BookCounts CanonDistribution::booksOf(BibleCanonDivision division) const
{
    for (const DivisionBooks &entry : booksByDivision)
        if (entry.division == division)
            return entry.books;
    return {};
}

} // namespace lectorio
