#pragma once

// What the variation units of one verse mean in English: glosses of each
// reading from the tagged Greek words, the words of the verse's English that
// render the base reading, and one plain sentence per unit.

#include "services/bible/original_text/original_text_alignment.h"
#include "features/insights/application/book_readings.h"
#include "features/insights/application/reading_classification.h"
#include "services/lexicon/index/lexeme_token.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;

struct ReadingGloss {
    QString gloss;
    QStringList strongs;
};

struct AlternativeEnglish {
    ReadingKind kind = ReadingKind::differentWords;
    std::optional<QString> gloss;
    QStringList strongs;
};

struct UnitEnglish {
    std::optional<QString> gloss;
    QStringList strongs;
    QList<AlternativeEnglish> alternatives;
    // Indexes of the alignment's English tokens that render the base, ascending.
    QList<qsizetype> englishWords;

    // One sentence per alternative. baseLabelShown puts the base label in
    // front of the base witnesses ("SBL" for the New Testament apparatus).
    [[nodiscard]] QString verdict(const QString &baseLabel, bool baseLabelShown, const VariationUnit &unit) const;
    // The kind's short label for one alternative, else "<count> readings";
    // readingCount includes the base.
    [[nodiscard]] QString shortLabel(int readingCount) const;
};

struct EditionVerseEnglish {
    std::optional<OriginalTextAlignment> alignment;
    QList<UnitEnglish> units;

    // New Testament readings are glossed from the tagged Greek verse; the
    // Old Testament has no tokens, so only the readings file's own glosses.
    [[nodiscard]] static QCoro::Task<EditionVerseEnglish> load(BibleJsonService &text, QString bookId, int chapter,
                                                               bool isNewTestament, QString translationId,
                                                               QList<VariationUnit> units, int verse);
    [[nodiscard]] std::optional<UnitEnglish> unit(qsizetype index) const;

    // The steps of load, on values.
    [[nodiscard]] static UnitEnglish _unit(const VariationUnit &unit, const QList<LexemeToken> &tokens,
                                           const std::optional<OriginalTextAlignment> &alignment);
    [[nodiscard]] static std::optional<ReadingGloss> _gloss(const QString &text, const QStringList &sigla,
                                                            const QList<LexemeToken> &tokens);
    [[nodiscard]] static AlternativeEnglish _alternative(const VariationUnit &unit, const AltReading &alternative,
                                                         const QList<LexemeToken> &tokens);
    [[nodiscard]] static QList<qsizetype> _englishWords(const OriginalTextAlignment &alignment, const QString &base);
    [[nodiscard]] static QString _fold(const QString &gloss);
};

// A tagged gloss without markup, brackets and punctuation runs, its white space single.
[[nodiscard]] QString cleanGloss(const QString &gloss);
// "omitted", "words added", "article / particle", "word order", "spelling / form", "different word".
[[nodiscard]] QString readingKindShortLabel(ReadingKind kind);

} // namespace lectorio
