#pragma once

#include "features/lexicon/application/lexeme_copy.h"
#include "services/lexicon/index/lexeme_index.h"
#include "features/lexicon/application/lexicon_theme_set.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// A lexeme as a small label: lemma, gloss and counts.
struct LexemeChip final {
    QString strong;
    QString lemma;
    QString translit;
    QString pronunciation;
    QString gloss;
    int count = 0;
    std::optional<QString> label; // curated, or a disambiguated title
    std::optional<QString> usage;

    // The first non-empty of label, gloss, transliteration and lemma, else the number.
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isHebrew() const { return strong.startsWith(QLatin1Char('H')); }
    // The chip, or a copy whose label tells it apart from chips of the same title.
    [[nodiscard]] LexemeChip disambiguated() const;
    friend bool operator==(const LexemeChip &, const LexemeChip &) = default;
};

// A theme set with the chips its numbers resolved to, in the set's order.
struct ResolvedThemeSet final {
    LexiconThemeSet set;
    QList<LexemeChip> chips; // never empty

    // The chips of one language, commonest first, titles told apart.
    [[nodiscard]] QList<LexemeChip> greek() const;
    [[nodiscard]] QList<LexemeChip> hebrew() const;
    [[nodiscard]] QString summary() const;
    // The set's blurb, or one made from its chips.
    [[nodiscard]] QString blurbText() const;
};

// The chip of a number from the lexicon and the lexeme index; none when
// neither knows it. The index and the copy are loaded when not given.
QCoro::Task<std::optional<LexemeChip>> resolveChip(QString strong, LexemeIndexPtr index = {}, LexemeCopyPtr copy = {});
// The sets that resolve to at least one chip, in the given order.
QCoro::Task<QList<ResolvedThemeSet>> resolveThemeSets(QList<LexiconThemeSet> sets);
// The chips of the numbers that resolve, in order.
QCoro::Task<QList<LexemeChip>> resolveChips(QStringList strongs, LexemeIndexPtr index, LexemeCopyPtr copy);

// "2 Greek and 3 Hebrew words", "1 Greek word", "No words".
[[nodiscard]] QString themeSetSummary(int greekCount, int hebrewCount);
// "three" for 3, "11" for 11; capitalised "Three".
[[nodiscard]] QString lexiconCountWord(int count, bool capitalised = false);

} // namespace lectorio
