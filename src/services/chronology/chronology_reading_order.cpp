/*
 * Builds one story-wide sequence from the pericopes of the given books and marks where each era
 * first appears in it. Prehistory episodes are merged around the book that comes first among them,
 * and dated ones are sorted by falling year with canonical order breaking ties. The era openings
 * are collected last, because they depend on the finished sequence.
 */
#include "services/chronology/chronology_reading_order.h"

#include <algorithm>
#include <utility>

namespace lectorio {

namespace {

// Canonical order: book position, start chapter, start verse.
struct CanonicalBefore {
    // Held by reference, so the positions must outlive the comparator.
    const QHash<QString, int> &bookPositions;

    [[nodiscard]] auto rank(const Pericope &p) const
    {
        return std::tuple(bookPositions.value(p.book), p.startChapter, p.startVerse);
    }
    bool operator()(const Pericope &a, const Pericope &b) const { return rank(a) < rank(b); }
};

// A missing start counts as 1 and a missing end as the start: 130 alone gives {130, 130}, no
// numbers give {1, 1}.
std::pair<int, int> countKeysOf(const Pericope &p)
{
    return {p.amFrom.value_or(1), p.amTo ? *p.amTo : p.amFrom.value_or(1)};
}

// Episodes before the record: the anchor book's in canonical order, the
// other books' placed among them by their years from creation.
QList<Pericope> orderedBeforeRecord(QList<Pericope> undated, const CanonicalBefore &canonical)
{
    if (undated.isEmpty())
        return {};
    std::stable_sort(undated.begin(), undated.end(), canonical);
    const QString anchor = undated.first().book;
    QList<Pericope> result;
    QList<Pericope> newcomers;
    for (Pericope &p : undated)
        (p.book == anchor ? result : newcomers).push_back(std::move(p));
    for (Pericope &newcomer : newcomers) {
        const auto keys = countKeysOf(newcomer);
        qsizetype at = 0;
        for (qsizetype i = 0; i < result.size(); ++i) {
            // Takes the last anchor episode that is not later, without stopping at the first later
            // one, as canonical order need not follow the counts. Pairs compare start first, then
            // end: among {1, 1} and {130, 930}, a newcomer {130, 130} goes after {1, 1}.
            if (result[i].book == anchor && countKeysOf(result[i]) <= keys)
                at = i + 1;
        }
        // Steps over newcomers already placed here, so those sharing a spot stay in canonical
        // order.
        while (at < result.size() && result[at].book != anchor)
            ++at;
        result.insert(at, std::move(newcomer));
    }
    return result;
}

} // namespace

QString readingOrderKey(const Pericope &p)
{
    return p.book + QLatin1Char('|') + QString::number(p.startChapter) + QLatin1Char('|') + QString::number(p.startVerse);
}

ChronologyReadingOrder ChronologyReadingOrder::build(const QStringList &books,
                                                     const QHash<QString, QList<Pericope>> &byBook)
{
    QHash<QString, int> positions;
    for (qsizetype i = 0; i < books.size(); ++i)
        positions.insert(books[i], int(i));
    const CanonicalBefore canonical{positions};

    QList<Pericope> undated, dated;
    for (const QString &book : books) {
        for (const Pericope &p : byBook.value(book))
            (p.isPrehistory() ? undated : dated).push_back(p);
    }
    std::stable_sort(dated.begin(), dated.end(), [&](const Pericope &a, const Pericope &b) {
        // Relies on year() being set for each pericope that is not prehistory.
        const double ya = *a.year(), yb = *b.year();
        if (ya != yb)
            return ya > yb;
        return canonical(a, b);
    });

    ChronologyReadingOrder order;
    order.sequence = orderedBeforeRecord(std::move(undated), canonical);
    order.sequence.append(dated);
    QSet<int> erasMet;
    for (const Pericope &p : std::as_const(order.sequence)) {
        if (!erasMet.contains(p.era)) {
            erasMet.insert(p.era);
            order.eraOpenings.insert(readingOrderKey(p));
        }
    }
    return order;
}

} // namespace lectorio
