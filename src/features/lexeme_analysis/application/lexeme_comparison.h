#pragma once

#include "features/lexeme_analysis/application/author_share.h"
#include "services/lexicon/index/lexeme_stats.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

class LexemeIndex;
class LexiconFinderIndex;

struct ComparisonRow final {
    QString strong;
    QString label; // transliteration, else lemma, else the number
    LexemeStats stats;
    AuthorShare authors;
};

// Two to four lexemes of one language across the same books, on one scale.
struct LexemeComparison final {
    QList<ComparisonRow> rows;

    // The numbers that have a record, in order; those of the other language
    // than the first accepted one are left out.
    [[nodiscard]] static LexemeComparison build(const LexiconFinderIndex &finder, const LexemeIndex &index,
                                                const QStringList &strongs);

    [[nodiscard]] bool isEmpty() const { return rows.size() < 2; }
    // The highest rate per 1,000 words of any book of any row.
    // The highest per-book figure over every row, the common top of the scale.
    [[nodiscard]] double sharedMax(LexemeMeasure measure = LexemeMeasure::ratePerThousand) const;
};

} // namespace lectorio
