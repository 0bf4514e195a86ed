/*
 * Follows one mouse drag from press to release. begin sets the anchor and selects that word, each
 * moveTo rebuilds the run from the anchor, and end syncs the study sheet once. Without an anchor,
 * moveTo and end do nothing.
 */
#include "features/reader_core/application/word_selection/word_drag_selection.h"

#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/reader_core/application/word_selection/selection_handle_moves.h"

#include <utility>

namespace lectorio {

WordDragSelection::WordDragSelection(const VisibleVerseScopes &scopes, ReaderWordLayer &layer)
    : _scopes(scopes), _layer(layer)
{
}

void WordDragSelection::begin(const QString &verseId, int tokenIndex)
{
    const VisibleVerseSelectionScope *scope = _scopes.find(verseId);
    if (!scope || tokenIndex < 0 || tokenIndex >= scope->tokens.size() || !scope->tokens.at(tokenIndex).isWord) {
        // Drops the anchor of an earlier drag too, so later moves cannot extend from it.
        _anchor.reset();
        return;
    }
    _anchor = wordSelectionOf(*scope, tokenIndex);
    _layer._replaceAllWordSelections({*_anchor});
}

void WordDragSelection::moveTo(const WordStudySelection &word)
{
    if (_anchor)
        (void)selectRunBetween(_scopes, _layer, *_anchor, word);
}

void WordDragSelection::end()
{
    // The anchor is cleared before the sync, so active() is already false while the layer works.
    if (!std::exchange(_anchor, std::nullopt))
        return;
    _layer._syncWordStudySheetForSelection();
}

} // namespace lectorio
