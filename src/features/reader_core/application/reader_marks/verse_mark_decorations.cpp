/*
 * Turns word placements into token decorations in one pass over the placements, oldest first,
 * merging each mark's effects into the tokens it covers. The word table built from the tokens
 * links the two: its size is the word count given to placement, and its entries lead from a word
 * index back to a token. Placement, table and tokens must therefore come from the same token list.
 */
#include "features/reader_core/application/reader_marks/verse_mark_decorations.h"

#include "features/reader_core/application/verse_token_mappers.h"

namespace lectorio {
namespace {

MarkVerseScope markScopeOf(const VerseMarkContext &context, int wordCount)
{
    return {.chapterVerseCount = context.chapterVerseCount,
            .translationId = context.translationId,
            .verse = context.verse,
            .wordCount = wordCount};
}

MarkStyleContext markStyleFor(const Markup &mark, const VerseMarkContext &context)
{
    const bool selected = context.selectedMarkId && *context.selectedMarkId == mark.id;
    // The preview replaces the animation of the selected mark alone; other marks keep their own,
    // or none.
    const MarkupAnimation animation = selected && context.preview ? *context.preview
                                                                  : mark.animation.value_or(MarkupAnimation::none);
    return {.washOpacity = context.washOpacity, .selected = selected, .animation = animation, .inkOn = context.inkOn};
}

void applyEffects(VerseMarkDecoration &decoration, const VerseMarkEffects &effects)
{
    // A colour is written only when the mark sets one, so a newer bold mark leaves an older
    // underline in place, while a newer underline replaces it.
    if (effects.underlineColor)
        decoration.underlineColor = effects.underlineColor;
    if (effects.textColor)
        decoration.textColor = effects.textColor;
    decoration.bold = decoration.bold || effects.bold;
    decoration.smallCaps = decoration.smallCaps || effects.smallCaps;
    if (effects.span)
        decoration.spans.append(*effects.span);
}

} // namespace

QList<int> verseWordTokens(const QList<VerseInteractiveToken> &tokens)
{
    return wordTable([&](int i) { return tokens.at(i).isWord; }, int(tokens.size()));
}

// Reads the table by word index without a test of its own; resolveMarkPlacement has already kept
// both indexes within the word count. If the tokens are "God", " ", "said" and ",", words 0 to 1
// cover tokens 0 to 3, the comma included.
MarkTokenRange markTokenRange(const MarkPlacement &placement, const QList<VerseInteractiveToken> &tokens,
                              const QList<int> &wordTokens)
{
    const int last = markEndTokenIndex([&](int i) { return tokens.at(i).isWord; }, wordTokens.at(placement.lastWord),
                                       [&](int i) { return tokens.at(i).text; }, int(tokens.size()));
    return {.first = wordTokens.at(placement.firstWord), .last = last};
}

QHash<int, VerseMarkDecoration> verseMarkDecorations(const QList<Markup> &chapterMarks,
                                                     const QList<VerseInteractiveToken> &tokens,
                                                     const VerseMarkContext &context)
{
    if (chapterMarks.isEmpty())
        return {};
    const QList<int> words = verseWordTokens(tokens);
    // A verse without words has no place for a mark, even if it has other tokens.
    if (words.isEmpty())
        return {};
    const QList<MarkPlacement> placements = placementsForVerse(chapterMarks, markScopeOf(context, int(words.size())));
    QHash<int, VerseMarkDecoration> decorations;
    for (const MarkPlacement &placement : placements) {
        const VerseMarkEffects effects = markEffects(placement, markStyleFor(placement.mark, context));
        const MarkTokenRange range = markTokenRange(placement, tokens, words);
        // Non-word tokens between the first and last word are decorated too, so a wash or
        // underline runs on across the gaps. Indexing the hash creates the entry, so a mark with
        // no visual effect still leaves a plain decoration on its tokens.
        for (int token = range.first; token <= range.last; ++token)
            applyEffects(decorations[token], effects);
    }
    return decorations;
}

QList<Markup> marksAtToken(const QList<Markup> &chapterMarks, int tokenIndex,
                           const QList<VerseInteractiveToken> &tokens, const VerseMarkContext &context)
{
    // Rebuilds the verse's decorations just to test for the token, which keeps this lookup in step
    // with what is drawn. An index outside the verse ends here as well.
    if (!verseMarkDecorations(chapterMarks, tokens, context).contains(tokenIndex))
        return {};
    const QList<int> words = verseWordTokens(tokens);
    QList<Markup> found;
    for (const MarkPlacement &placement : placementsForVerse(chapterMarks, markScopeOf(context, int(words.size()))))
        if (markTokenRange(placement, tokens, words).contains(tokenIndex))
            found.prepend(placement.mark);
    return found;
}

} // namespace lectorio
