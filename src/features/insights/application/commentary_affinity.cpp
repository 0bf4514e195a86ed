#include "features/insights/application/commentary_affinity.h"

#include "services/insights/book_insights_index.h"

#include <algorithm>

namespace lectorio {

namespace {

// Masks carry one bit per author, so later authors never appear.
constexpr int kMaskBits = 64;
constexpr double kUbiquitousShare = 0.9;
constexpr double kSelectiveShare = 0.25;

struct Unit {
    int number = 0;
    qint64 mask = 0;
    // Per author, thousandths of the chapter's commented verses; empty for a verse.
    QList<int> shares;
};

bool hasBit(qint64 mask, int bit)
{
    return (quint64(mask) >> bit) & 1U;
}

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
            for (int i = 0; i < authors; ++i)
                counts[i] += hasBit(mask, i) ? 1 : 0;
        }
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

double jaccard(const AffinityRow &a, const AffinityRow &b)
{
    return CommentaryAffinityService::pair(a, b).similarity;
}

// A chain from the most present row, each next row the most alike of the
// rest to the row added last.
QList<AffinityRow> clusterBySimilarity(QList<AffinityRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AffinityRow &a, const AffinityRow &b) { return a.count > b.count; });
    QList<AffinityRow> chain{rows.takeFirst()};
    while (!rows.isEmpty()) {
        double best = -1;
        qsizetype bestAt = 0;
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (const double similarity = jaccard(rows[i], chain.back()); similarity > best) {
                best = similarity;
                bestAt = i;
            }
        chain.push_back(rows.takeAt(bestAt));
    }
    return chain;
}

std::optional<AffinityPair> closestOf(const QList<const AffinityRow *> &selective)
{
    std::optional<AffinityPair> best;
    for (qsizetype i = 0; i < selective.size(); ++i)
        for (qsizetype j = i + 1; j < selective.size(); ++j) {
            AffinityPair candidate = CommentaryAffinityService::pair(*selective[i], *selective[j]);
            if (candidate.shared == 0)
                continue;
            if (!best || candidate.similarity > best->similarity)
                best = std::move(candidate);
        }
    return best;
}

std::optional<AffinityPair> furthestOf(const QList<AffinityRow> &rows)
{
    std::optional<AffinityPair> best;
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            AffinityPair candidate = CommentaryAffinityService::pair(rows[i], rows[j]);
            if (!best || candidate.similarity < best->similarity
                || (candidate.similarity == best->similarity && candidate.apart > best->apart))
                best = std::move(candidate);
        }
    return best;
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

AffinityPair CommentaryAffinityService::pair(const AffinityRow &first, const AffinityRow &second)
{
    AffinityPair result{.first = first.commentatorId, .second = second.commentatorId};
    int either = 0;
    const qsizetype units = std::min(first.present.size(), second.present.size());
    for (qsizetype u = 0; u < units; ++u) {
        const bool a = first.present[u];
        const bool b = second.present[u];
        result.shared += a && b ? 1 : 0;
        result.apart += a != b ? 1 : 0;
        either += a || b ? 1 : 0;
    }
    result.similarity = either == 0 ? 0.0 : double(result.shared) / either;
    return result;
}

CommentaryAffinity CommentaryAffinityService::build(const BookCommentary &commentary, const InsightsScope &scope) const
{
    if (commentary.authorBits.empty() || commentary.byAuthor.size() < 2)
        return CommentaryAffinity::empty();
    const int authors = int(std::min<qsizetype>(commentary.byAuthor.size(), kMaskBits));
    const bool byChapter = scope.isWholeBook();
    const QList<Unit> units = byChapter ? chapterUnits(commentary, authors) : verseUnits(commentary, *scope.chapter());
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
        if (row.count > 0)
            rows.push_back(std::move(row));
    }
    if (rows.size() < 2)
        return CommentaryAffinity::empty();

    CommentaryAffinity affinity;
    const double unitCount = double(units.size());
    QList<const AffinityRow *> selective;
    for (const AffinityRow &row : rows) {
        if (row.count <= unitCount * kSelectiveShare)
            selective.push_back(&row);
        if (row.count >= unitCount * kUbiquitousShare)
            ++affinity.ubiquitousCount;
    }
    affinity.selectiveCount = int(selective.size());
    affinity.closest = closestOf(selective);
    affinity.furthest = furthestOf(rows);
    for (const Unit &unit : units)
        affinity.units.push_back(unit.number);
    affinity.byChapter = byChapter;
    affinity.rows = clusterBySimilarity(std::move(rows));
    return affinity;
}

} // namespace lectorio
