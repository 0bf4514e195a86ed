#pragma once

// The words the vocabulary quiz draws from: the chips of the day's theme sets
// (or of one set), and for the daily mix the day's commonest Greek and Hebrew
// words and the words looked up last. Each chip becomes a review card.

#include "features/lexicon/application/lexeme_chip.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/review/application/review_card.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class RecentLexemesStore;

struct LexiconQuizPool final {
    QList<LexemeChip> chips;
    // The set each chip was first found in, holding that set's quiz chips.
    QHash<QString, ResolvedThemeSet> setByStrong;
    LexemeIndexPtr lexemeIndex = std::make_shared<const LexemeIndex>();
    // The finder index's lemmas of the pool's words; null when they could not be had.
    LexiconFinderIndexPtr finderIndex;
    // The set's title when the pool was built for one set.
    std::optional<QString> title;

    // The other quiz chips of the chip's theme set; none for a chip without one.
    [[nodiscard]] QList<LexemeChip> siblingsOf(const LexemeChip &chip) const;
};

struct LexiconQuizPoolOptions final {
    // The local clock when absent.
    std::optional<QDateTime> now;
    // One theme set instead of the day's mix.
    std::optional<QString> setId;
    // The process's store when null.
    RecentLexemesStore *recents = nullptr;
};

inline constexpr int kLexiconQuizDailySets = 5;
inline constexpr int kLexiconQuizLadderWords = 12;
inline constexpr int kLexiconQuizLadderLength = 150;
inline constexpr int kLexiconQuizRoundSize = 8;

// Articles, conjunctions, prepositions and pronouns, never drawn from the ladder; normalised.
[[nodiscard]] const QSet<QString> &lexiconQuizFunctionWords();

// Empty for a set id no set has. Throws when a file other than the optional
// ones fails.
QCoro::Task<LexiconQuizPool> loadLexiconQuizPool(LexiconQuizPoolOptions options = {});

// Transliteration and gloss from the finder index where it has them.
[[nodiscard]] LexemeChip polishQuizChip(const LexemeChip &chip, const LexiconFinderIndexPtr &finder);

// The corpus's numbers by occurrences, commonest first, without the function
// words: the first 150.
[[nodiscard]] QStringList lexiconQuizLadder(const LexemeCorpus &corpus);
// The day's twelve of the ladder.
[[nodiscard]] QStringList ladderWindow(const LexemeCorpus *corpus, const QDateTime &now);
// The same, with the ladder sorted once per load of the index.
[[nodiscard]] QStringList ladderWindow(const LexemeIndexPtr &index, const QString &corpusName, const QDateTime &now);

// The review card of a chip, prompted by the set title when given.
[[nodiscard]] ReviewCard lexiconQuizCard(const LexemeChip &chip, const std::optional<QString> &setTitle = std::nullopt);
// Stable all day for a key, another the next day.
[[nodiscard]] quint64 lexiconQuizSeed(const QString &key, const std::optional<QDateTime> &now = std::nullopt);
// The due cards first, each group in a seeded order, at most `count` distinct ids.
[[nodiscard]] QList<ReviewCard> pickLexiconQuizRound(const QList<ReviewCard> &cards,
                                                     const std::function<bool(const ReviewCard &)> &isDue,
                                                     quint64 seed, int count = kLexiconQuizRoundSize);

} // namespace lectorio
