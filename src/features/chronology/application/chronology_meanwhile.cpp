/*
 * Collects the passages of other books that lie near a subject pericope in time and arranges them
 * as headed groups. Candidates are gathered book by book, ranked by NearerToSubject and thinned by
 * spreadOverChapters. Dated subjects are compared by yearGap and prehistory ones by countGap, so
 * for a given subject at least one of the two queries is empty. meanwhileEntries then puts the
 * harmony's parallels in front and removes them from the concurrent rows.
 */
#include "features/chronology/application/chronology_meanwhile.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/application/harmony_index.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace lectorio {

namespace {

// Years from creation of the subject to another: positive when the other is later.
std::optional<int> countGap(const Pericope &subject, const Pericope &other)
{
    if (!subject.amFrom || !other.amFrom)
        return std::nullopt;
    // A missing end makes the range a single year. With a subject of 100 to 200, another at 250 to
    // 300 gives 50, one at 40 to 60 gives -40, and ranges that touch or overlap give 0.
    const qint64 subjectEnd = subject.amTo.value_or(*subject.amFrom);
    const qint64 otherEnd = other.amTo.value_or(*other.amFrom);
    if (*other.amFrom > subjectEnd)
        return int(*other.amFrom - subjectEnd);
    if (otherEnd < *subject.amFrom)
        return int(otherEnd - *subject.amFrom);
    return 0;
}

using MeanwhileGap = std::optional<int> (*)(const Pericope &, const Pericope &);

// Gives the member call the shape of MeanwhileGap, so NearerToSubject can take it in place of
// countGap.
std::optional<int> yearGap(const Pericope &subject, const Pericope &other) { return subject.yearsFrom(other); }

// A pericope without a year counts as year 0 here; this only breaks ties between equal gaps.
double yearDistance(const Pericope &subject, const Pericope &other)
{
    return std::abs(other.year().value_or(0) - subject.year().value_or(0));
}

// Nearer first: by the gap, then by the distance of the years, then by place in the book.
struct NearerToSubject {
    // Held by reference, so the subject must outlive the comparator.
    const Pericope &subject;
    MeanwhileGap gap;

    [[nodiscard]] auto rank(const Pericope &p) const
    {
        // An unknown gap ranks as 0, level with an overlap. Widening to 64 bits before abs keeps
        // the lowest int from overflowing.
        return std::tuple(std::abs(qint64(gap(subject, p).value_or(0))), yearDistance(subject, p), p.startChapter,
                          p.startVerse);
    }
    bool operator()(const Pericope &a, const Pericope &b) const { return rank(a) < rank(b); }
};

// At most four pericopes of one book, each from another chapter while there are enough.
QList<Pericope> spreadOverChapters(const QList<Pericope> &pericopes, const NearerToSubject &nearer)
{
    // Input order decides which pericope stands for its chapter. Chapters 1, 1, 1, 2, 3 give the
    // firsts 1, 2, 3, and the first repeat of chapter 1 fills the fourth place.
    QList<Pericope> firsts, repeats;
    QSet<int> chaptersMet;
    for (const Pericope &p : pericopes) {
        if (chaptersMet.contains(p.startChapter)) {
            repeats.push_back(p);
        } else {
            chaptersMet.insert(p.startChapter);
            firsts.push_back(p);
        }
    }
    QList<Pericope> taken = firsts.mid(0, ChronologyMeanwhile::kRowsPerBook);
    for (qsizetype i = 0; taken.size() < ChronologyMeanwhile::kRowsPerBook && i < repeats.size(); ++i)
        taken.push_back(repeats[i]);
    // Repeats were appended behind firsts that may be farther away, so the chosen few are sorted
    // again.
    std::sort(taken.begin(), taken.end(), nearer);
    return taken;
}

// The highest end chapter when the book is dated only as a whole (two or more
// pericopes, all with the dates of the first).
std::optional<int> wholeBookChapters(const QList<Pericope> &pericopes)
{
    // A single pericope cannot show whether its dates are its own or the whole book's.
    if (pericopes.size() < 2)
        return std::nullopt;
    const Pericope &first = pericopes.first();
    int highest = 0;
    for (const Pericope &p : pericopes) {
        if (p.low != first.low || p.high != first.high)
            return std::nullopt;
        highest = std::max(highest, p.endChapter);
    }
    return highest;
}

// The rows kept from one book, with its place in the index's books as the last tie-breaker.
struct BookRows {
    qsizetype position = 0;
    QList<MeanwhilePassage> rows;
};

// A book missing from the list is given position 0, the same as the first book.
int bookPosition(const QStringList &books, const QString &book)
{
    const qsizetype at = books.indexOf(book);
    return at < 0 ? 0 : int(at);
}

} // namespace

int ChronologyMeanwhile::reachFor(const ChronologyIndex &index, const Pericope &subject)
{
    const std::optional<BibleEra> era = index.eraById(subject.era);
    return era ? era->reach : kDefaultReach;
}

// Filters each book by reach, picks its rows, orders the books by their nearest row and flattens
// the result up to the cap.
QList<MeanwhilePassage> ChronologyMeanwhile::concurrentWith(const ChronologyIndex &index, const Pericope &subject)
{
    if (subject.isPrehistory())
        return {};
    const int reach = reachFor(index, subject);
    const NearerToSubject nearer{subject, yearGap};
    const QStringList books = index.books();
    QList<BookRows> withRows;
    for (qsizetype position = 0; position < books.size(); ++position) {
        if (books[position] == subject.book)
            continue;
        const QList<Pericope> all = index.forBook(books[position]);
        QList<Pericope> close;
        for (const Pericope &p : all) {
            // A pericope with no computable gap is left out; one exactly at the reach is kept.
            if (const auto gap = yearGap(subject, p); gap && std::abs(qint64(*gap)) <= reach)
                close.push_back(p);
        }
        if (close.isEmpty())
            continue;
        // Judged on all pericopes of the book, since the close ones alone could share dates by
        // chance.
        const std::optional<int> whole = wholeBookChapters(all);
        QList<Pericope> picked;
        if (whole) {
            // One row stands for the whole book, because its pericopes all carry the same dates.
            picked = {all.first()};
        } else {
            // Sorting first makes the nearest pericope of each chapter the one that
            // spreadOverChapters meets first.
            std::sort(close.begin(), close.end(), nearer);
            picked = spreadOverChapters(close, nearer);
        }
        BookRows book{position, {}};
        for (const Pericope &p : picked)
            book.rows.push_back({yearGap(subject, p).value_or(0), whole, int(position), p});
        withRows.push_back(std::move(book));
    }
    // Every book here has at least one row and its rows run nearest first, so first() is valid and
    // speaks for the book.
    std::sort(withRows.begin(), withRows.end(), [&](const BookRows &a, const BookRows &b) {
        const auto rank = [&](const BookRows &book) {
            return std::tuple(std::abs(qint64(book.rows.first().apart)), yearDistance(subject, book.rows.first().pericope),
                              book.position);
        };
        return rank(a) < rank(b);
    });
    QList<MeanwhilePassage> rows;
    for (const BookRows &book : std::as_const(withRows)) {
        for (const MeanwhilePassage &row : book.rows) {
            // The cut falls on the farthest books and may split one: six books with four rows each
            // already fill the 24.
            if (rows.size() == kMaxRows)
                return rows;
            rows.push_back(row);
        }
    }
    return rows;
}

// Unlike concurrentWith, this keeps the books in index order and sets no limit on the total, only
// on each book.
QList<MeanwhilePassage> ChronologyMeanwhile::beforeRecordWith(const ChronologyIndex &index, const Pericope &subject)
{
    if (!subject.isPrehistory())
        return {};
    const NearerToSubject nearer{subject, countGap};
    const QStringList books = index.books();
    QList<MeanwhilePassage> rows;
    for (qsizetype position = 0; position < books.size(); ++position) {
        if (books[position] == subject.book)
            continue;
        QList<Pericope> prehistory;
        for (const Pericope &p : index.forBook(books[position])) {
            if (p.isPrehistory())
                prehistory.push_back(p);
        }
        for (const Pericope &p : spreadOverChapters(prehistory, nearer))
            rows.push_back({countGap(subject, p).value_or(0), std::nullopt, int(position), p});
    }
    return rows;
}

QList<MeanwhileEntry> meanwhileEntries(const Pericope &subject)
{
    return meanwhileEntries(subject, ChronologyIndex::instance(), HarmonyIndex::instance());
}

// Parallels are removed after concurrentWith has applied its cap, so fewer than 24 concurrent rows
// may remain.
QList<MeanwhileEntry> meanwhileEntries(const Pericope &subject, const ChronologyIndex &index,
                                       const HarmonyIndex &harmony)
{
    const QList<Pericope> parallels = harmony.alsoToldIn(subject, index);
    QSet<QString> parallelKeys;
    for (const Pericope &p : parallels)
        parallelKeys.insert(HarmonyIndex::keyOf(p));

    QList<MeanwhilePassage> same, near;
    for (const MeanwhilePassage &row : ChronologyMeanwhile::concurrentWith(index, subject)) {
        // Matching by key keeps a passage already listed as a parallel from appearing a second
        // time.
        if (parallelKeys.contains(HarmonyIndex::keyOf(row.pericope)))
            continue;
        (row.apart == 0 ? same : near).push_back(row);
    }

    QList<MeanwhileEntry> entries;
    // Each entry fills either the heading or the row, never both.
    const auto addRows = [&entries](const QList<MeanwhilePassage> &rows) {
        for (const MeanwhilePassage &row : rows)
            entries.push_back({std::nullopt, row});
    };
    if (!parallels.isEmpty()) {
        entries.push_back({kMeanwhileAlsoToldIn, std::nullopt});
        const QStringList books = index.books();
        for (const Pericope &p : parallels)
            entries.push_back({std::nullopt, MeanwhilePassage{subject.yearsFrom(p).value_or(0), std::nullopt,
                                                              bookPosition(books, p.book), p}});
        // This heading only separates the rows from the parallels; without parallels the same-year
        // rows open the list unheaded.
        if (!same.isEmpty())
            entries.push_back({kMeanwhileSameYears, std::nullopt});
    }
    addRows(same);
    if (!near.isEmpty()) {
        entries.push_back({QStringLiteral("Within %1 years").arg(ChronologyMeanwhile::reachFor(index, subject)),
                           std::nullopt});
        addRows(near);
    }
    return entries;
}

} // namespace lectorio
