/*
 * Decides token by token whether a verse's text stands in the band. selectionBandFlags asks
 * isTokenInSelectionBand about each index and returns one flag per token, in token order, the kind
 * of list isSingleTokenBandOnFirst reads. extendOverPunctuation works on a range alone, so the
 * grown range has to be put into the place before the flags are built.
 */
#include "features/reader_core/application/word_selection/selection_band.h"

#include "services/bible/original_text/verse_tokens.h"

#include <algorithm>

namespace lectorio {

std::optional<SelectedTokenRange> extendOverPunctuation(const std::optional<SelectedTokenRange> &range, bool endsHere,
                                                        const QList<VerseInteractiveToken> &tokens)
{
    if (!range || !endsHere || range->firstToken == range->lastToken)
        return range;
    int end = range->lastToken;
    // With a word at 4, a blank at 5, a full stop at 6 and a word at 7, the range 2..4 becomes
    // 2..6; a blank counts only when a mark follows it.
    for (int i = range->lastToken + 1; i < tokens.size(); ++i) {
        if (tokens.at(i).isWord)
            break;
        if (!isBlankToken(tokens.at(i).text))
            end = i;
    }
    return SelectedTokenRange{range->firstToken, end};
}

bool isTokenInSelectionBand(const VerseBandPlace &place, int index, const QList<VerseInteractiveToken> &tokens,
                            const std::function<bool(int)> &isWordSelected)
{
    if (place.anchored)
        return true;
    if (place.range) {
        if (!place.startsHere && !place.endsHere)
            return true;
        // The run starts here and goes on into another verse, so the rest of this verse belongs to
        // it.
        if (!place.endsHere && index > place.range->lastToken)
            return true;
        if (place.range->firstToken <= index && index <= place.range->lastToken)
            return true;
    }
    return tokens.at(index).isWord && isWordSelected && isWordSelected(index);
}

QList<bool> selectionBandFlags(const VerseBandPlace &place, const QList<VerseInteractiveToken> &tokens,
                               const std::function<bool(int)> &isWordSelected)
{
    QList<bool> flags;
    flags.reserve(tokens.size());
    for (int i = 0; i < tokens.size(); ++i)
        flags.append(isTokenInSelectionBand(place, i, tokens, isWordSelected));
    return flags;
}

bool isSingleTokenBandOnFirst(const QList<bool> &flags)
{
    // The empty test must come first, as cbegin() + 1 would step past the end of an empty list.
    return !flags.isEmpty() && flags.constFirst() && std::none_of(flags.cbegin() + 1, flags.cend(), [](bool f) { return f; });
}

} // namespace lectorio
