// What the word layer makes of a verse's items: the band, the word boxes,
// the lexicon and aligned underlines, and which words take gestures.

#include "features/reader_core/application/word_selection/reader_word_layer.h"

#include "features/reader_core/application/word_selection/selection_band.h"

namespace lectorio {

// Decides whether lexical words are underlined. Pinned underlines win over everything; otherwise a
// selection of several words turns them off, even with a surface open, and a long-pressed word or
// an open word study turns them on.
bool ReaderWordLayer::underlineMode() const
{
    if (_hooks.underlinesPinned && _hooks.underlinesPinned())
        return true;
    if (_selections.size() > 1)
        return false;
    if (_activeWordId && _activeLongPress)
        return true;
    return isWordStudySurfaceOpen();
}

// Runs over items already built from the same tokens and lays selection, press state and
// underlines over them.
void ReaderWordLayer::decorateVerseItems(const VerseTextSource &verse, const QList<VerseInteractiveToken> &tokens,
                                         QList<VerseFlowItem> &items)
{
    const QString &verseId = verse.verseId;
    const bool startsHere = _bounds && verseIdOfWord(_bounds->first.interactionId) == verseId;
    const bool endsHere = _bounds && verseIdOfWord(_bounds->last.interactionId) == verseId;
    VerseBandPlace place{.startsHere = startsHere,
                         .endsHere = endsHere,
                         .anchored = _sourcesAnchorVerseId == verseId};
    // The verse the sources are anchored to shows a band even when no word is selected.
    const bool banding = place.anchored || !_selections.isEmpty();
    QList<bool> flags;
    if (banding) {
        place.range = extendOverPunctuation(selectedTokenRangeForVerse(verseId, tokens), endsHere, tokens);
        flags = selectionBandFlags(place, tokens, [&](int i) { return _selections.contains(wordInteractionId(verseId, i)); });
    }
    // A lead item with only a pilcrow has an empty number and does not count here.
    const bool numberLead = !items.isEmpty() && items.constFirst().kind == VerseFlowItemKind::numberLead
                            && !items.constFirst().number.isEmpty();
    // When the whole selection is the first token, its item also holds the verse number. The item
    // then gets no fill and the word's own box draws the band, which leaves the number outside it.
    const bool ownBandOnFirst = numberLead && startsHere && endsHere && isSingleTokenBandOnFirst(flags);
    const bool mode = underlineMode();
    const bool aligning = _alignmentVerseId == verseId;

    for (qsizetype n = 0; n < items.size(); ++n) {
        VerseFlowItem &item = items[n];
        const int i = item.tokenIndex;
        // Items are matched by tokenIndex, not by position, so those that stand for no token are
        // passed over.
        if (i < 0 || i >= tokens.size() || item.kind == VerseFlowItemKind::anchor)
            continue;
        // The flags are filled only when banding, so that test must come first.
        const bool inBand = banding && flags.at(i);
        item.selectionColor = inBand && !(i == 0 && ownBandOnFirst) ? std::optional<VerseRgba>(kSelectionBandFill)
                                                                    : std::nullopt;
        const VerseInteractiveToken &token = tokens.at(i);
        if (!token.isWord)
            continue;
        const QString wordId = wordInteractionId(verseId, i);
        // _runScrollStep scrolls only to words registered here.
        _wordTokenKeys.insert(wordId);
        const bool boundary = place.range && ((startsHere && i == place.range->firstToken)
                                              || (endsHere && i == place.range->lastToken));
        item.wordGestures = !boundary;
        const bool active = _activeWordId == wordId;
        const bool longPressed = active && _activeLongPress;
        item.longPressed = longPressed;
        const bool aligned = aligning && _alignmentWordIds.contains(wordId);
        // The lexical lookup is made only in underline mode, since its answer is not used
        // otherwise.
        const bool lexical = mode
                             && isLexicalWord(verse.translationId, verse.bookId, verse.chapter, verse.verse, token.text,
                                              token.occurrence);
        // Aligned words are underlined whether or not underline mode is on.
        const bool underlined = aligned || (mode && lexical);
        if (underlined) {
            // The lexicon underline takes the place of a mark's.
            item.underlineColor.reset();
            // Style and ink are chosen separately: a word both aligned and lexical in underline
            // mode gets the aligned style in muted ink, while outside that mode it gets text ink.
            // A long press overrides the ink in both cases.
            item.wordUnderline = aligned ? VerseWordUnderline::aligned : VerseWordUnderline::lexical;
            item.underlineInk = longPressed         ? VerseWordInk::primary
                                : (mode && lexical) ? VerseWordInk::muted
                                                    : VerseWordInk::text;
        }
        // The first matching case wins, so a pressed word inside the band shows no box of its own.
        // A word matching none keeps the box its item came with.
        if (i == 0 && ownBandOnFirst)
            item.wordBox = VerseWordBox::band;
        else if (inBand)
            item.wordBox = VerseWordBox::none;
        else if (longPressed)
            item.wordBox = VerseWordBox::longPressed;
        else if (active)
            item.wordBox = VerseWordBox::pressed;
    }
}

} // namespace lectorio
