#pragma once

// Word indexes of the verses the reader has built, read from its registry of
// visible verses: a token's word index, a verse's word count, the selected
// words in a verse or across verses, and from those the quote and the
// stored selection of a new mark. A verse the reader has not built has no
// words here.

#include "services/bible/original_text/verse_tokens.h"
#include "models/study/markup_selection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lectorio {

class VisibleVerseScopes;

// The reader's selected words as "<verse id>|<token index>", in reading order.
using ReaderWordSelection = std::function<QStringList()>;

struct MarkWordRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const MarkWordRange &, const MarkWordRange &) = default;
};

struct SelectionWordBounds {
    int startVerse = 0;
    int startWord = 0;
    int endVerse = 0;
    int endWord = 0;
    friend bool operator==(const SelectionWordBounds &, const SelectionWordBounds &) = default;
};

class ReaderMarkWords final {
public:
    explicit ReaderMarkWords(const VisibleVerseScopes &scopes, ReaderWordSelection selection = {});

    // Until word selection exists the reader selects nothing.
    void setWordSelection(ReaderWordSelection selection) { _selection = std::move(selection); }

    // The verse's tokens as the reader built them; none for a verse it has not built.
    [[nodiscard]] const QList<VerseInteractiveToken> *tokensOf(const QString &bookId, int chapter, int verse) const;

    [[nodiscard]] std::optional<int> _wordIndexForToken(const QString &bookId, int chapter, int tokenIndex,
                                                        int verse) const;
    [[nodiscard]] std::optional<int> _renderedWordCount(const QString &bookId, int chapter, int verse) const;
    [[nodiscard]] std::optional<MarkWordRange> _selectedWordRangeIn(const QString &bookId, int chapter,
                                                                    int verse) const;
    // None across books or chapters, or when an end is no word.
    [[nodiscard]] std::optional<SelectionWordBounds> _selectionWordBounds() const;

    // The words from the start word of the first verse to the end word of the
    // last, each verse's piece trimmed, the pieces joined by one space; the
    // punctuation written directly after the last word is kept.
    [[nodiscard]] QString _markQuoteFor(const QString &bookId, int chapter, int firstVerse, int lastVerse,
                                        int startWord, int endWord) const;
    // None when a verse of the range is not built or has no words.
    [[nodiscard]] std::optional<TextSelection> _buildMarkSelection(const QString &bookId, int chapter, int firstVerse,
                                                                   int lastVerse, std::optional<int> startWord,
                                                                   std::optional<int> endWord) const;

private:
    const VisibleVerseScopes &_scopes;
    ReaderWordSelection _selection;
};

} // namespace lectorio
