#pragma once

// Who reads with whom: which of a book's hosted commentators comment on the
// same chapters of the book, or on the same verses of one chapter.

#include "features/insights/application/insights_scope.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct BookCommentary;

struct AffinityRow final {
    QString commentatorId;
    // One per unit.
    QList<bool> present;
    // Per unit, 0 … 1: the share of a chapter's commented verses (thousandths,
    // rounded down), or 1/0 for a verse.
    QList<double> intensity;
    int count = 0;
    friend bool operator==(const AffinityRow &, const AffinityRow &) = default;
};

struct AffinityPair final {
    // `first` comes earlier in the book's author list.
    QString first;
    QString second;
    // Jaccard index of the two `present` lists.
    double similarity = 0;
    int shared = 0;
    int apart = 0;
    friend bool operator==(const AffinityPair &, const AffinityPair &) = default;
};

struct CommentaryAffinity final {
    // Clustered: neighbours read alike.
    QList<AffinityRow> rows;
    // Chapters of a whole-book scope, else verses of the chapter; ascending.
    QList<int> units;
    bool byChapter = false;
    // Rows present in at least 90 % of the units.
    int ubiquitousCount = 0;
    // Rows present in at most 25 % of the units.
    int selectiveCount = 0;
    // The most alike selective pair that shares a unit.
    std::optional<AffinityPair> closest;
    // The least alike pair of all.
    std::optional<AffinityPair> furthest;

    [[nodiscard]] bool isEmpty() const { return rows.size() < 2 || units.isEmpty(); }
    [[nodiscard]] static const CommentaryAffinity &empty();
    friend bool operator==(const CommentaryAffinity &, const CommentaryAffinity &) = default;
};

class CommentaryAffinityService final {
public:
    [[nodiscard]] static const CommentaryAffinityService &instance();

    [[nodiscard]] CommentaryAffinity build(const BookCommentary &commentary, const InsightsScope &scope) const;

    // The pair of two rows; the caller gives them in author-list order.
    [[nodiscard]] static AffinityPair pair(const AffinityRow &first, const AffinityRow &second);
};

} // namespace lectorio
