#include "features/reader_core/application/word_selection/word_study_selection.h"

#include <algorithm>

namespace lectorio {

WordStudySelection WordStudySelection::copyWith(const QString &otherTranslationId) const
{
    WordStudySelection copy = *this;
    copy.translationId = otherTranslationId;
    return copy;
}

QString wordInteractionId(const QString &verseId, int tokenIndex)
{
    return verseId + QLatin1Char('|') + QString::number(tokenIndex);
}

QString verseIdOfWord(const QString &wordId) { return wordId.section(QLatin1Char('|'), 0, 0); }

int compareSelectionPosition(const WordStudySelection &a, const WordStudySelection &b)
{
    if (const int book = a.book.compare(b.book); book != 0)
        return book;
    if (a.chapter != b.chapter)
        return a.chapter < b.chapter ? -1 : 1;
    if (a.verse != b.verse)
        return a.verse < b.verse ? -1 : 1;
    if (a.tokenIndex != b.tokenIndex)
        return a.tokenIndex < b.tokenIndex ? -1 : 1;
    return 0;
}

QList<WordStudySelection> inReadingOrder(QList<WordStudySelection> selections)
{
    std::stable_sort(selections.begin(), selections.end(), [](const auto &a, const auto &b) {
        return compareSelectionPosition(a, b) < 0;
    });
    return selections;
}

std::optional<VerseSelectionBounds> currentSelectionBounds(const QList<WordStudySelection> &selections)
{
    if (selections.isEmpty())
        return std::nullopt;
    const auto [first, last] = std::minmax_element(selections.cbegin(), selections.cend(), [](const auto &a, const auto &b) {
        return compareSelectionPosition(a, b) < 0;
    });
    return VerseSelectionBounds{*first, *last};
}

std::optional<VerseReference> parseVerseInteractionId(const QString &text)
{
    return VerseReference::fromInteractionId(text);
}

bool isVerseWithinSelectionBounds(const std::optional<VerseSelectionBounds> &bounds, const QString &verseId)
{
    const std::optional<VerseReference> verse = parseVerseInteractionId(verseId);
    if (!verse || !bounds)
        return false;
    const WordStudySelection &f = bounds->first;
    const WordStudySelection &l = bounds->last;
    return verse->book == f.book && verse->book == l.book && f.chapter <= verse->chapter && verse->chapter <= l.chapter
           && (verse->chapter != f.chapter || verse->verse >= f.verse)
           && (verse->chapter != l.chapter || verse->verse <= l.verse);
}

std::optional<SelectedTokenRange> selectedTokenRangeForVerse(const std::optional<VerseSelectionBounds> &bounds,
                                                             const QString &verseId,
                                                             const QList<VerseInteractiveToken> &tokens)
{
    if (!isVerseWithinSelectionBounds(bounds, verseId))
        return std::nullopt;
    const auto firstWord = std::find_if(tokens.cbegin(), tokens.cend(), [](const auto &t) { return t.isWord; });
    if (firstWord == tokens.cend())
        return std::nullopt;
    const auto lastWord = std::find_if(tokens.crbegin(), tokens.crend(), [](const auto &t) { return t.isWord; });
    int lo = int(firstWord - tokens.cbegin());
    int hi = int(tokens.size() - 1 - (lastWord - tokens.crbegin()));
    const VerseReference verse = *parseVerseInteractionId(verseId);
    if (verse.chapter == bounds->first.chapter && verse.verse == bounds->first.verse)
        lo = bounds->first.tokenIndex;
    if (verse.chapter == bounds->last.chapter && verse.verse == bounds->last.verse)
        hi = bounds->last.tokenIndex;
    if (hi < lo)
        return std::nullopt;
    return SelectedTokenRange{lo, hi};
}

WordStudySelection wordSelectionOf(const VisibleVerseSelectionScope &scope, int tokenIndex)
{
    const VerseInteractiveToken &token = scope.tokens.at(tokenIndex);
    return {.interactionId = wordInteractionId(scope.verseId, tokenIndex),
            .translationId = scope.translationId,
            .book = scope.book,
            .chapter = scope.chapter,
            .verse = scope.verse,
            .word = token.text,
            .occurrence = token.occurrence,
            .tokenIndex = tokenIndex};
}

} // namespace lectorio
