/*
 * Compares a book's commentators by the chapters or verses they comment on.
 * CommentaryAffinityService::build turns the commentary's author bit masks into units, the units
 * into one presence row per author, and the rows into packed bits for fast comparison. From these
 * it counts the ubiquitous and selective rows, finds the closest and furthest pairs and orders the
 * rows so that similar ones adjoin. Rows, packed bits and selective indices share one numbering,
 * so the reordering goes into a separate list.
 */
#include "features/insights/application/commentary_affinity.h"

#include "services/insights/book_insights_index.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace lectorio {

namespace {

// Masks carry one bit per author, so later authors never appear.
constexpr int kMaskBits = 64;
// Both limits are inclusive. Of 10 units, a row needs 9 or more to be ubiquitous and 2 or fewer to
// be selective.
constexpr double kUbiquitousShare = 0.9;
constexpr double kSelectiveShare = 0.25;

struct Unit {
    int number = 0;
    qint64 mask = 0;
    // Per author, thousandths of the chapter's commented verses; empty for a verse.
    QList<int> shares;
};

// The bit must lie in 0 to 63, as a wider shift is undefined; build caps the authors at 64 for
// this reason. The unsigned cast matters for bit 63, which makes the signed mask negative.
bool hasBit(qint64 mask, int bit)
{
    return (quint64(mask) >> bit) & 1U;
}

// The chapter's mask joins those of its verses, so a single commented verse makes an author
// present in the chapter, while the share tells how much of it is covered.
QList<Unit> chapterUnits(const BookCommentary &commentary, int authors)
{
    QList<Unit> units;
    for (int chapter : commentary.chaptersWithCommentary()) {
        const QList<int> verses = commentary.versesWithCommentary(chapter);
        if (verses.isEmpty())
            continue;
        Unit unit{.number = chapter, .shares = QList<int>(authors, 0)};
        QList<int> counts(authors, 0);
        for (int verse : verses) {
            const qint64 mask = commentary.maskAt(chapter, verse);
            unit.mask |= mask;
            // Clearing the lowest set bit each round visits set bits only: binary 1010 gives
            // authors 1 and 3, then ends. Bits past the author count are ignored, as the lists
            // have no slot for them.
            for (quint64 rest = quint64(mask); rest != 0; rest &= rest - 1)
                if (const int i = std::countr_zero(rest); i < authors)
                    ++counts[i];
        }
        // An author on 2 of 3 commented verses gets 666. The division is sound because chapters
        // without commented verses were skipped above.
        for (int i = 0; i < authors; ++i)
            unit.shares[i] = int(qint64(counts[i]) * 1000 / verses.size());
        units.push_back(std::move(unit));
    }
    return units;
}

QList<Unit> verseUnits(const BookCommentary &commentary, int chapter)
{
    QList<Unit> units;
    for (int verse : commentary.versesWithCommentary(chapter))
        units.push_back({.number = verse, .mask = commentary.maskAt(chapter, verse)});
    return units;
}

// A row's presence packed 64 units a word, so that comparing two rows is a
// few popcounts.
using PackedRow = std::vector<quint64>;

// The word count rounds up: 65 units take two words, and unit 64 becomes bit 0 of the second.
PackedRow packed(const AffinityRow &row)
{
    PackedRow bits((row.present.size() + 63) / 64, 0);
    for (qsizetype u = 0; u < row.present.size(); ++u)
        if (row.present[u])
            bits[std::size_t(u / 64)] |= quint64(1) << (u % 64);
    return bits;
}

// Rows 1100 and 0110 share 1 unit, cover 3 and differ in 2, so their similarity is 1/3. `shared`
// plus `apart` equals `either`, and two empty rows count as 0 rather than dividing by zero.
struct Overlap {
    int shared = 0;
    int either = 0;
    int apart = 0;
    [[nodiscard]] double similarity() const { return either == 0 ? 0.0 : double(shared) / either; }
};

// Words beyond the shorter row are left out, so both rows should cover the same units, as those
// made by build do.
Overlap overlapOf(const PackedRow &a, const PackedRow &b)
{
    Overlap overlap;
    for (std::size_t w = 0; w < std::min(a.size(), b.size()); ++w) {
        overlap.shared += std::popcount(a[w] & b[w]);
        overlap.either += std::popcount(a[w] | b[w]);
        overlap.apart += std::popcount(a[w] ^ b[w]);
    }
    return overlap;
}

AffinityPair pairOf(const AffinityRow &first, const AffinityRow &second, const Overlap &overlap)
{
    return {.first = first.commentatorId, .second = second.commentatorId, .similarity = overlap.similarity(),
            .shared = overlap.shared, .apart = overlap.apart};
}

// A chain from the most present row, each next row the most alike of the
// rest to the row added last.
QList<AffinityRow> clusterBySimilarity(const QList<AffinityRow> &rows, const std::vector<PackedRow> &bits)
{
    std::vector<qsizetype> rest(std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        rest[std::size_t(i)] = i;
    // The sort is stable, so rows with equal counts stay in author-list order and the chain's
    // start is predictable.
    std::stable_sort(rest.begin(), rest.end(), [&rows](qsizetype a, qsizetype b) { return rows[a].count > rows[b].count; });
    QList<AffinityRow> chain;
    chain.reserve(rows.size());
    // Needs at least one row; build returns earlier when there are fewer than two.
    qsizetype last = rest.front();
    rest.erase(rest.begin());
    chain.push_back(rows[last]);
    while (!rest.empty()) {
        // Starting below zero lets a row with no overlap be chosen, so the chain takes in all the
        // rows. With the strict comparison, a tie goes to the row earlier in `rest`, the one with
        // the higher count or, at equal counts, the earlier author.
        double best = -1;
        std::size_t bestAt = 0;
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (const double similarity = overlapOf(bits[std::size_t(rest[i])], bits[std::size_t(last)]).similarity();
                similarity > best) {
                best = similarity;
                bestAt = i;
            }
        last = rest[bestAt];
        rest.erase(rest.begin() + std::ptrdiff_t(bestAt));
        chain.push_back(rows[last]);
    }
    return chain;
}

// Only selective rows compete, since two rows present in every unit have similarity 1 by that
// alone. The indices ascend, which keeps `first` the earlier author, and on a tie the pair found
// first stays.
std::optional<AffinityPair> closestOf(const QList<AffinityRow> &rows, const std::vector<PackedRow> &bits,
                                      const QList<qsizetype> &selective)
{
    std::optional<AffinityPair> best;
    double bestSimilarity = 0;
    for (qsizetype i = 0; i < selective.size(); ++i)
        for (qsizetype j = i + 1; j < selective.size(); ++j) {
            const qsizetype a = selective[i];
            const qsizetype b = selective[j];
            const Overlap overlap = overlapOf(bits[std::size_t(a)], bits[std::size_t(b)]);
            // Without a shared unit a pair is not close at all, so there may be no closest pair
            // even with several selective rows.
            if (overlap.shared == 0)
                continue;
            if (!best || overlap.similarity() > bestSimilarity) {
                best = pairOf(rows[a], rows[b], overlap);
                bestSimilarity = overlap.similarity();
            }
        }
    return best;
}

std::optional<AffinityPair> furthestOf(const QList<AffinityRow> &rows, const std::vector<PackedRow> &bits)
{
    std::optional<Overlap> best;
    qsizetype bestA = 0;
    qsizetype bestB = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            const Overlap overlap = overlapOf(bits[std::size_t(i)], bits[std::size_t(j)]);
            // Ties on similarity go to the pair with more units apart: of two disjoint pairs, one
            // with 1 and 1 units and one with 4 and 5, the second wins by 9 to 2. Equal ratios
            // such as 1/2 and 2/4 give the same double, so the exact comparison holds.
            if (!best || overlap.similarity() < best->similarity()
                || (overlap.similarity() == best->similarity() && overlap.apart > best->apart)) {
                best = overlap;
                bestA = i;
                bestB = j;
            }
        }
    if (!best)
        return std::nullopt;
    return pairOf(rows[bestA], rows[bestB], *best);
}

} // namespace

const CommentaryAffinity &CommentaryAffinity::empty()
{
    static const CommentaryAffinity none;
    return none;
}

const CommentaryAffinityService &CommentaryAffinityService::instance()
{
    static const CommentaryAffinityService service;
    return service;
}

// Packs both rows anew and uses the same arithmetic as build, so the figures agree with those of
// `closest` and `furthest`.
AffinityPair CommentaryAffinityService::pair(const AffinityRow &first, const AffinityRow &second)
{
    return pairOf(first, second, overlapOf(packed(first), packed(second)));
}

CommentaryAffinity CommentaryAffinityService::build(const BookCommentary &commentary, const InsightsScope &scope) const
{
    if (commentary.authorBits.empty() || commentary.byAuthor.size() < 2)
        return CommentaryAffinity::empty();
    const int authors = int(std::min<qsizetype>(commentary.byAuthor.size(), kMaskBits));
    const bool byChapter = scope.isWholeBook();
    // The chapter is dereferenced only when the scope is not the whole book.
    const QList<Unit> units = byChapter ? chapterUnits(commentary, authors) : verseUnits(commentary, *scope.chapter());
    // Fewer than three units give the empty result, as do fewer than two authors with any presence
    // further down.
    if (units.size() < 3)
        return CommentaryAffinity::empty();

    // Rows in author-list order, as the pair searches compare them.
    QList<AffinityRow> rows;
    for (int i = 0; i < authors; ++i) {
        AffinityRow row{.commentatorId = commentary.byAuthor[i].id};
        for (const Unit &unit : units) {
            const bool present = hasBit(unit.mask, i);
            row.present.push_back(present);
            if (byChapter)
                row.intensity.push_back(unit.shares.isEmpty() ? 0.0 : unit.shares[i] / 1000.0);
            else
                row.intensity.push_back(present ? 1.0 : 0.0);
            row.count += present ? 1 : 0;
        }
        // Authors absent from the whole scope are dropped, so from here on an index into `rows` is
        // no longer an author's bit number.
        if (row.count > 0)
            rows.push_back(std::move(row));
    }
    if (rows.size() < 2)
        return CommentaryAffinity::empty();

    CommentaryAffinity affinity;
    const double unitCount = double(units.size());
    std::vector<PackedRow> bits;
    bits.reserve(std::size_t(rows.size()));
    QList<qsizetype> selective;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        bits.push_back(packed(rows[i]));
        // With three units the limit is 0.75, below the minimum count of 1, so no row is selective
        // and `closest` stays unset; from four units on, a row with one unit qualifies.
        if (rows[i].count <= unitCount * kSelectiveShare)
            selective.push_back(i);
        if (rows[i].count >= unitCount * kUbiquitousShare)
            ++affinity.ubiquitousCount;
    }
    affinity.selectiveCount = int(selective.size());
    affinity.closest = closestOf(rows, bits, selective);
    affinity.furthest = furthestOf(rows, bits);
    for (const Unit &unit : units)
        affinity.units.push_back(unit.number);
    affinity.byChapter = byChapter;
    // Clustering returns a reordered copy, and the pairs hold commentator ids rather than
    // positions, so they stay valid under the new order.
    affinity.rows = clusterBySimilarity(rows, bits);
    return affinity;
}

} // namespace lectorio
