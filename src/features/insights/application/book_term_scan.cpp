/*
 * Tells whether a book has a corpus by mapping its id to a canon division and excluding one group.
 */
#include "features/insights/application/book_term_scan.h"

#include "constants/canon_divisions.h"

namespace lectorio {

namespace {

constexpr int kBookTermScanNeither = 2;

} // namespace

bool BookTermScan::hasCorpus(const QString &bookId)
{
    return canonDivisionGroup(divisionForBookId(bookId)) != kBookTermScanNeither;
}

} // namespace lectorio
