/*
 * Works with two numberings: token index, a position in the verse's full token list, and word
 * index, a position among the tokens flagged isWord. Every lookup goes through tokensOf, so an
 * unbuilt verse comes back as nullopt, or is passed over when a quote is assembled. The selection
 * callback is asked again on each call and no result is cached, so answers follow the registry and
 * the selection of the moment. _buildMarkSelection checks and clamps a range first, then has
 * _markQuoteFor assemble its text.
 */
#include "features/reader_core/application/reader_marks/reader_mark_words.h"

#include "features/reader_core/application/verse_interaction_id.h"
#include "features/reader_core/application/verse_token_mappers.h"
#include "features/reader_core/application/visible_verse_scopes.h"

#include <algorithm>

namespace lectorio {
namespace {

// One selected word: its verse and token.
struct SelectedMarkWord {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    int token = 0;
};

// Splits at the last "|" and then needs exactly three ":" parts, so "gen:1:3|7" becomes book gen,
// chapter 1, verse 3, token 7. One part that is not a number rejects the whole id. Ranges are not
// checked here; _wordIndexForToken does that for the token.
std::optional<SelectedMarkWord> parseSelectedMarkWord(const QString &id)
{
    const qsizetype bar = id.lastIndexOf(QLatin1Char('|'));
    if (bar < 0)
        return std::nullopt;
    const QStringList verse = id.left(bar).split(QLatin1Char(':'));
    if (verse.size() != 3)
        return std::nullopt;
    bool chapterOk = false, verseOk = false, tokenOk = false;
    SelectedMarkWord word{verse.at(0), verse.at(1).toInt(&chapterOk), verse.at(2).toInt(&verseOk),
                      id.mid(bar + 1).toInt(&tokenOk)};
    if (!chapterOk || !verseOk || !tokenOk)
        return std::nullopt;
    return word;
}

QList<int> markWordTokensOf(const QList<VerseInteractiveToken> &tokens)
{
    return wordTable([&](int i) { return tokens.at(i).isWord; }, int(tokens.size()));
}

// The last token a mark ending on this word covers: on over the punctuation written right after it.
int lastMarkCoveredToken(const QList<VerseInteractiveToken> &tokens, int wordToken)
{
    return markEndTokenIndex([&](int i) { return tokens.at(i).isWord; }, wordToken,
                             [&](int i) { return tokens.at(i).text; }, int(tokens.size()));
}

} // namespace

// The registry is held by reference and must outlive this object. The selection callback may be
// empty: both methods that read it test for that first, since calling an empty std::function
// throws.
ReaderMarkWords::ReaderMarkWords(const VisibleVerseScopes &scopes, ReaderWordSelection selection)
    : _scopes(scopes), _selection(std::move(selection))
{
}

const QList<VerseInteractiveToken> *ReaderMarkWords::tokensOf(const QString &bookId, int chapter, int verse) const
{
    // The result points into the scope the registry hands out, so it must not be kept past a
    // change to the registry. The methods here fetch it anew on each call.
    const VisibleVerseSelectionScope *scope = _scopes.find(verseInteractionId(bookId, chapter, verse));
    return scope ? &scope->tokens : nullptr;
}

std::optional<int> ReaderMarkWords::_wordIndexForToken(const QString &bookId, int chapter, int tokenIndex,
                                                       int verse) const
{
    const QList<VerseInteractiveToken> *tokens = tokensOf(bookId, chapter, verse);
    // A token that is not a word has no word index, so it is refused rather than rounded to a
    // neighbouring word.
    if (!tokens || tokenIndex < 0 || tokenIndex >= tokens->size() || !tokens->at(tokenIndex).isWord)
        return std::nullopt;
    // Counts the words before the token, which makes the first word 0. In a verse of word,
    // non-word, word, non-word, word, token 4 has two words before it and gets index 2.
    return int(std::count_if(tokens->cbegin(), tokens->cbegin() + tokenIndex,
                             [](const VerseInteractiveToken &token) { return token.isWord; }));
}

std::optional<int> ReaderMarkWords::_renderedWordCount(const QString &bookId, int chapter, int verse) const
{
    const QList<VerseInteractiveToken> *tokens = tokensOf(bookId, chapter, verse);
    // An unbuilt verse gives nullopt while a built verse without words gives 0.
    if (!tokens)
        return std::nullopt;
    return int(std::count_if(tokens->cbegin(), tokens->cend(),
                             [](const VerseInteractiveToken &token) { return token.isWord; }));
}

std::optional<MarkWordRange> ReaderMarkWords::_selectedWordRangeIn(const QString &bookId, int chapter,
                                                                   int verse) const
{
    if (!_selection)
        return std::nullopt;
    // The closing bar belongs to the prefix: without it, verse 1 would also match the ids of verse
    // 11.
    const QString prefix = verseInteractionId(bookId, chapter, verse) + QLatin1Char('|');
    QList<int> tokens;
    for (const QString &id : _selection()) {
        if (!id.startsWith(prefix))
            continue;
        bool ok = false;
        const int token = id.mid(prefix.size()).toInt(&ok);
        if (ok)
            tokens.append(token);
    }
    if (tokens.isEmpty())
        return std::nullopt;
    // Sorted as numbers, so token 10 comes after token 9. Only the two ends are used, so
    // unselected words between them fall inside the range too.
    std::sort(tokens.begin(), tokens.end());
    // The token index goes before the verse in this call. Both are int, so swapping them would
    // still compile.
    const std::optional<int> first = _wordIndexForToken(bookId, chapter, tokens.constFirst(), verse);
    const std::optional<int> last = _wordIndexForToken(bookId, chapter, tokens.constLast(), verse);
    if (!first || !last)
        return std::nullopt;
    return MarkWordRange{*first, *last};
}

std::optional<SelectionWordBounds> ReaderMarkWords::_selectionWordBounds() const
{
    if (!_selection)
        return std::nullopt;
    const QStringList ids = _selection();
    if (ids.isEmpty())
        return std::nullopt;
    // Only the first and last ids are read, which relies on the callback giving them in reading
    // order.
    const std::optional<SelectedMarkWord> start = parseSelectedMarkWord(ids.constFirst());
    const std::optional<SelectedMarkWord> end = parseSelectedMarkWord(ids.constLast());
    if (!start || !end || start->bookId != end->bookId || start->chapter != end->chapter)
        return std::nullopt;
    const std::optional<int> startWord = _wordIndexForToken(start->bookId, start->chapter, start->token, start->verse);
    const std::optional<int> endWord = _wordIndexForToken(end->bookId, end->chapter, end->token, end->verse);
    if (!startWord || !endWord)
        return std::nullopt;
    return SelectionWordBounds{start->verse, *startWord, end->verse, *endWord};
}

QString ReaderMarkWords::_markQuoteFor(const QString &bookId, int chapter, int firstVerse, int lastVerse,
                                       int startWord, int endWord) const
{
    QStringList pieces;
    for (int verse = firstVerse; verse <= lastVerse; ++verse) {
        const QList<VerseInteractiveToken> *tokens = tokensOf(bookId, chapter, verse);
        // A missing verse leaves no gap in the quote. _buildMarkSelection has already refused such
        // a range, so this matters for direct callers.
        if (!tokens)
            continue;
        const QList<int> words = markWordTokensOf(*tokens);
        const int count = int(words.size());
        if (count == 0)
            continue;
        // The start word counts only in the first verse and the end word only in the last; verses
        // between are taken whole. With verses 1 to 2, start word 3 and end word 1, verse 1 gives
        // word 3 to its end and verse 2 gives words 0 and 1.
        const int low = verse == firstVerse ? startWord : 0;
        if (low >= count)
            continue;
        const int firstToken = words.at(std::clamp(low, 0, count - 1));
        // The lower bound is the piece's own first word, so a verse that gets this far gives at
        // least one word, even when the end word lies before the start word.
        const int high = std::clamp(verse == lastVerse ? endWord : count - 1, std::clamp(low, 0, count - 1), count - 1);
        const int lastToken = lastMarkCoveredToken(*tokens, words.at(high));
        QString piece;
        for (int i = firstToken; i <= lastToken; ++i)
            piece += tokens->at(i).text;
        pieces.append(piece.trimmed());
    }
    return pieces.join(QLatin1Char(' '));
}

std::optional<TextSelection> ReaderMarkWords::_buildMarkSelection(const QString &bookId, int chapter, int firstVerse,
                                                                  int lastVerse, std::optional<int> startWord,
                                                                  std::optional<int> endWord) const
{
    QList<int> counts;
    for (int verse = firstVerse; verse <= lastVerse; ++verse) {
        const std::optional<int> count = _renderedWordCount(bookId, chapter, verse);
        // Stricter than the quote: a verse without words would leave nothing to clamp against
        // below, where count - 1 must not be negative.
        if (!count || *count == 0)
            return std::nullopt;
        counts.append(*count);
    }
    // Empty only when lastVerse is below firstVerse.
    if (counts.isEmpty())
        return std::nullopt;
    // A missing start means the first word of the first verse, a missing end the last word of the
    // last verse. An end word of 20 in a verse of 12 words becomes 11.
    const int start = std::clamp(startWord.value_or(0), 0, counts.constFirst() - 1);
    const int end = std::clamp(endWord.value_or(counts.constLast() - 1), 0, counts.constLast() - 1);
    const QString quote = _markQuoteFor(bookId, chapter, firstVerse, lastVerse, start, end);
    // The character range spans the whole quote, so startIndex and endIndex are offsets into the
    // quote, not into the verse. A single verse leaves verseEndIndex empty, which
    // resolveMarkPlacement reads as ending in the verse it starts in.
    return TextSelection{.startIndex = 0,
                         .endIndex = int(quote.size()),
                         .text = quote,
                         .verseIndex = firstVerse,
                         .verseEndIndex = lastVerse == firstVerse ? std::nullopt : std::optional(lastVerse),
                         .startWordIndex = start,
                         .endWordIndex = end,
                         .verseWordCounts = counts};
}

} // namespace lectorio
