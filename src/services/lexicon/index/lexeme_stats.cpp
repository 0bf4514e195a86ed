/*
 * Works out how a lexeme is spread over the books of its corpus: rates, rankings, dispersion and
 * concentration. from() joins the lexeme's counts with the corpus's word totals into one row per
 * book, in corpus order. The other methods go over those rows afresh on each call and store
 * nothing. Books of unequal length are compared by occurrences per thousand words.
 */
#include "services/lexicon/index/lexeme_stats.h"

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kPerThousand = 1000.0;
constexpr double kWideDispersion = 0.6;
constexpr double kModerateDispersion = 0.35;

// 5 occurrences in 2,000 words give 2.5. A book with no word total gives 0 and not a division by
// zero.
double lexemeRate(qint64 count, qint64 words) { return words == 0 ? 0.0 : double(count) / double(words) * kPerThousand; }

} // namespace

QString lexemeMeasureLabel(LexemeMeasure measure)
{
    return measure == LexemeMeasure::raw ? QStringLiteral("Raw") : QStringLiteral("Per 1,000");
}

// A share of 0.125 becomes 12.5 and rounds to 13.
int lexemePercent(double share) { return int(std::round(share * 100.0)); }

double LexemeBookStat::valueFor(LexemeMeasure measure) const
{
    return measure == LexemeMeasure::raw ? double(count) : lexemeRate(count, words);
}

LexemeStats LexemeStats::from(const LexemeCorpus &corpus, const LexemeRecord &record)
{
    LexemeStats stats{.strong = record.strong, .corpus = corpus, .record = record};
    stats.books.reserve(corpus.order.size());
    // Follows the corpus order and not the record, so a book found in the record but not in the
    // order gets no row. value() gives 0 for a book missing from either map.
    for (const QString &book : corpus.order)
        stats.books.push_back({.bookId = book,
                               .count = record.books.value(book),
                               .words = corpus.books.value(book),
                               .division = divisionForBookId(book)});
    return stats;
}

double LexemeStats::overallRate() const { return lexemeRate(record.count, corpus.totalWords); }

int LexemeStats::attestedBookCount() const
{
    return int(std::count_if(books.begin(), books.end(), [](const LexemeBookStat &book) { return book.count > 0; }));
}

QStringList LexemeStats::attestedBookIds() const
{
    QStringList ids;
    for (const LexemeBookStat &book : books)
        if (book.count > 0)
            ids << book.bookId;
    return ids;
}

QList<LexemeBookStat> LexemeStats::absentBooks() const
{
    QList<LexemeBookStat> absent;
    for (const LexemeBookStat &book : books)
        if (book.count < 1)
            absent.push_back(book);
    return absent;
}

double LexemeStats::dispersion() const
{
    const auto k = double(books.size());
    // One book alone would make the divisor below, the root of k - 1, zero.
    if (books.size() <= 1 || record.count == 0)
        return 0.0;
    double sum = 0.0;
    for (const LexemeBookStat &book : books)
        sum += book.valueFor(LexemeMeasure::ratePerThousand);
    const double mean = sum / k;
    // Possible even with a positive count, when the occurrences lie in books without a word total
    // or outside the corpus order.
    if (mean == 0.0)
        return 0.0;
    double squares = 0.0;
    for (const LexemeBookStat &book : books) {
        const double delta = book.valueFor(LexemeMeasure::ratePerThousand) - mean;
        squares += delta * delta;
    }
    const double deviation = std::sqrt(squares / k);
    // The deviation over the mean is at most the root of k - 1, reached when one book holds
    // everything. For two books, rates 4 and 0 give 1 - 1/1 = 0, rates 3 and 1 give 1 - 0.5/1 =
    // 0.5, and equal rates give 1. The clamp catches rounding just outside the range.
    return std::clamp(1.0 - (deviation / mean) / std::sqrt(k - 1.0), 0.0, 1.0);
}

QString LexemeStats::dispersionNote() const
{
    const double d = dispersion();
    // The limits are inclusive and shared with dispersionInWords(), so the sentence and the single
    // word agree. A lexeme with no occurrences has dispersion 0 and gets the last wording.
    if (d >= kWideDispersion)
        return QStringLiteral("Used across most of the canon, not just one writer");
    if (d >= kModerateDispersion)
        return QStringLiteral("Clusters in some books more than others");
    return QStringLiteral("Concentrated — largely one writer or one book");
}

QString LexemeStats::dispersionInWords() const
{
    const double d = dispersion();
    if (d >= kWideDispersion)
        return QStringLiteral("Wide");
    if (d >= kModerateDispersion)
        return QStringLiteral("Moderate");
    return QStringLiteral("Narrow");
}

QList<LexemeBookStat> LexemeStats::ranked(LexemeMeasure measure, int count) const
{
    QList<LexemeBookStat> attested;
    for (const LexemeBookStat &book : books)
        if (book.count > 0)
            attested.push_back(book);
    // Stable, so books of equal value keep their corpus order.
    std::stable_sort(attested.begin(), attested.end(), [measure](const LexemeBookStat &a, const LexemeBookStat &b) {
        return a.valueFor(measure) > b.valueFor(measure);
    });
    // A negative count is raised to 0 and gives an empty list; a count above the number of
    // attested books leaves the list whole.
    if (attested.size() > count)
        attested.resize(std::max(count, 0));
    return attested;
}

double LexemeStats::maxValueFor(LexemeMeasure measure) const
{
    double best = 0.0;
    for (const LexemeBookStat &book : books)
        best = std::max(best, book.valueFor(measure));
    return best;
}

std::optional<LexemeBookStat> LexemeStats::mostConcentrated() const
{
    std::optional<LexemeBookStat> best;
    // The strict comparison keeps the earliest book in corpus order when rates tie. Unattested
    // books are passed over, so the result is none if there are no occurrences.
    for (const LexemeBookStat &book : books)
        if (book.count > 0 &&
            (!best || book.valueFor(LexemeMeasure::ratePerThousand) > best->valueFor(LexemeMeasure::ratePerThousand)))
            best = book;
    return best;
}

double LexemeStats::concentrationFactor() const
{
    const std::optional<LexemeBookStat> top = mostConcentrated();
    const double overall = overallRate();
    // A top rate of 6 per thousand against 2 overall gives 3. The zero test guards the division,
    // as a corpus without a word total has an overall rate of 0.
    if (!top || overall == 0.0)
        return 0.0;
    return top->valueFor(LexemeMeasure::ratePerThousand) / overall;
}

} // namespace lectorio
