#pragma once

// A selected word of the reader text (or a merged run of words), the
// reading order of selected words, and the part of a verse a run covers.

#include "services/bible/reader/verse_reference.h"
#include "features/reader_core/application/visible_verse_scopes.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct WordStudySelection {
    // The word interaction id ("<verse id>|<token index>"), or a merged run's id.
    QString interactionId;
    QString translationId;
    QString book;
    int chapter = 0;
    int verse = 0;
    // The token's text as shown; a merged run's text.
    QString word;
    int occurrence = 0;
    int tokenIndex = 0;

    [[nodiscard]] WordStudySelection copyWith(const QString &otherTranslationId) const;
    friend bool operator==(const WordStudySelection &, const WordStudySelection &) = default;
};

// Inclusive token indexes of the selected part of one verse.
struct SelectedTokenRange {
    int firstToken = 0;
    int lastToken = 0;
    friend bool operator==(const SelectedTokenRange &, const SelectedTokenRange &) = default;
};

// The first and last selected words in reading order (the same word for one).
struct VerseSelectionBounds {
    WordStudySelection first;
    WordStudySelection last;
};

[[nodiscard]] QString wordInteractionId(const QString &verseId, int tokenIndex);
// The part of a word id before its first "|".
[[nodiscard]] QString verseIdOfWord(const QString &wordId);

// Book id as text, then chapter, verse and token index.
[[nodiscard]] int compareSelectionPosition(const WordStudySelection &a, const WordStudySelection &b);
[[nodiscard]] QList<WordStudySelection> inReadingOrder(QList<WordStudySelection> selections);
[[nodiscard]] std::optional<VerseSelectionBounds> currentSelectionBounds(const QList<WordStudySelection> &selections);
// Parsed by the last two ":"; a word id gives none.
[[nodiscard]] std::optional<VerseReference> parseVerseInteractionId(const QString &text);
[[nodiscard]] bool isVerseWithinSelectionBounds(const std::optional<VerseSelectionBounds> &bounds,
                                                const QString &verseId);
// The verse from its first word to its last, cut at the run's ends; none outside the run.
[[nodiscard]] std::optional<SelectedTokenRange>
selectedTokenRangeForVerse(const std::optional<VerseSelectionBounds> &bounds, const QString &verseId,
                           const QList<VerseInteractiveToken> &tokens);

// The selection of one word token of a built verse.
[[nodiscard]] WordStudySelection wordSelectionOf(const VisibleVerseSelectionScope &scope, int tokenIndex);

} // namespace lectorio
