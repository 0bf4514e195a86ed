#pragma once

#include "constants/canon_divisions.h"
#include "services/lexicon/index/lexeme_index.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

enum class LexemeMeasure { ratePerThousand, raw };

[[nodiscard]] QString lexemeMeasureLabel(LexemeMeasure measure);

struct LexemeBookStat final {
    QString bookId;
    int count = 0;
    qint64 words = 0;
    BibleCanonDivision division = BibleCanonDivision::other;

    [[nodiscard]] double valueFor(LexemeMeasure measure) const;
};

// A lexeme's figures in every book of its corpus, computed on each call.
struct LexemeStats final {
    QString strong;
    LexemeCorpus corpus;
    LexemeRecord record;
    QList<LexemeBookStat> books; // every book of the corpus order, attested or not

    [[nodiscard]] static LexemeStats from(const LexemeCorpus &corpus, const LexemeRecord &record);

    [[nodiscard]] double overallRate() const;
    [[nodiscard]] int attestedBookCount() const;
    // The ids of the books with at least one occurrence, in corpus order.
    [[nodiscard]] QStringList attestedBookIds() const;
    [[nodiscard]] QList<LexemeBookStat> absentBooks() const;
    // Juilland's D over the per-book rates, 0 to 1.
    [[nodiscard]] double dispersion() const;
    [[nodiscard]] QString dispersionNote() const;
    [[nodiscard]] QString dispersionInWords() const;
    [[nodiscard]] QList<LexemeBookStat> ranked(LexemeMeasure measure, int count) const;
    [[nodiscard]] double maxValueFor(LexemeMeasure measure) const;
    [[nodiscard]] std::optional<LexemeBookStat> mostConcentrated() const;
    [[nodiscard]] double concentrationFactor() const;
};

// A whole-number percentage, halves away from zero.
[[nodiscard]] int lexemePercent(double share);

} // namespace lectorio
