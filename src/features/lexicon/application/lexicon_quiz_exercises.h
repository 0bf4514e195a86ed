#pragma once

// The vocabulary quiz's three questions on a Greek or Hebrew word, each a
// sentence with one blank and four choices: what the word means, which
// original word an English word of a verse translates, and which English word
// renders it in a verse. Pure functions of chips, a verse and a seed.

#include "features/lexicon/application/lexeme_chip.h"
#include "features/review/application/sentence_exercise.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

class SeededRandom;

// The curated label, else the gloss's first clause; "" when that only repeats
// the word itself or holds no English letter.
[[nodiscard]] QString lexemeQuizMeaning(const LexemeChip &chip);
// "λόγος · logos", or the lemma alone when the transliteration says the same.
[[nodiscard]] QString lexemeQuizLabel(const LexemeChip &chip);
// Lower case, without a leading article or "to", letters only: "to love" and "love" fold alike.
[[nodiscard]] QString foldQuizKey(const QString &text);

// Three chips of the chip's language whose labels clash neither with its own
// nor with each other, siblings first; none when fewer than three qualify.
[[nodiscard]] QList<LexemeChip> pickLexemeDistractors(const LexemeChip &chip,
                                                      const std::function<QString(const LexemeChip &)> &labelOf,
                                                      const QList<LexemeChip> &pool, const QList<LexemeChip> &siblings,
                                                      SeededRandom &random);

// "<label> means ___." with four meanings.
[[nodiscard]] std::optional<SentenceExercise> buildLexemeMeaningExercise(const LexemeChip &chip,
                                                                         const QList<LexemeChip> &pool,
                                                                         const QList<LexemeChip> &siblings,
                                                                         quint64 seed);
// "In <reference>, "<word>" translates ___." with four original words.
[[nodiscard]] std::optional<SentenceExercise>
buildLexemeOriginalExercise(const LexemeChip &chip, const QString &englishWord, const QList<LexemeChip> &pool,
                            const QList<LexemeChip> &siblings, const QString &referenceText, quint64 seed);
// The verse with the word's `occurrence`-th whole-word match blanked, offering
// no word the verse shows; none when the verse shows the word more than once.
// The renderings map an English rendering to the sibling it renders.
[[nodiscard]] std::optional<SentenceExercise> buildLexemeVerseExercise(int occurrence,
                                                                       const QMap<QString, LexemeChip> &renderings,
                                                                       quint64 seed, const QString &verseText,
                                                                       const QString &englishWord);

// Four or more ASCII letters, not a common word, not of the answer's stem.
[[nodiscard]] bool plausibleVerseDistractor(const QString &candidate, const QString &answer);

} // namespace lectorio
