/*
 * Turns presses, taps and long presses on words and verses into selection and highlight state that
 * the text reads back. A gesture is resolved through the visible verse scopes into a word
 * selection, stored in _order and _selections, and then passed to the surface dispatch. _order and
 * _selections must hold the same ids, and _bounds is derived from them, so code that changes them
 * ends in _selectionChanged or resets the bounds itself. Visible changes go through _notify, which
 * gathers them into one changed signal. Counted holds tell the drawer when text selection starts
 * and ends.
 */
#include "features/reader_core/application/word_selection/reader_word_layer.h"

#include "features/reader_core/application/verse_interaction_id.h"
#include "features/reader_core/application/visible_verse_scopes.h"
#include "services/word_study/word_study_service.h"

#include <QTimer>

namespace lectorio {

// The scopes are kept by reference and must outlive the layer. Prefetch results report through
// _notify as well, so a burst of them costs one rebuild.
ReaderWordLayer::ReaderWordLayer(VisibleVerseScopes &scopes, Hooks hooks, WordStudyPrefetch::Requests requests,
                                 QObject *parent)
    : QObject(parent), _scopes(scopes), _hooks(std::move(hooks)),
      _prefetch(std::move(requests), [this] { _notify(); })
{
}

ReaderWordLayer::ReaderWordLayer(VisibleVerseScopes &scopes, Hooks hooks, QObject *parent)
    : ReaderWordLayer(scopes, std::move(hooks), WordStudyPrefetch::programRequests(), parent)
{
}

void ReaderWordLayer::_notify()
{
    // Every change of one input handler reaches the text in one rebuild, after the handler.
    if (_notifyQueued)
        return;
    _notifyQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Lowered before the signal, so that a change made by a connected slot queues a further
        // rebuild instead of being swallowed. The timer is bound to this object and does not fire
        // after its destruction.
        _notifyQueued = false;
        Q_EMIT changed();
    });
}

// _order holds ids in the order they were stored, so the list is sorted on the way out. An id
// missing from _selections would yield a default-constructed selection here.
QList<WordStudySelection> ReaderWordLayer::selectionsInOrder() const
{
    QList<WordStudySelection> list;
    list.reserve(_order.size());
    for (const QString &id : _order)
        list.append(_selections.value(id));
    return inReadingOrder(std::move(list));
}

QStringList ReaderWordLayer::selectedWordIds() const
{
    QStringList ids;
    for (const WordStudySelection &selection : selectionsInOrder())
        ids.append(selection.interactionId);
    return ids;
}

std::optional<SelectedTokenRange> ReaderWordLayer::selectedTokenRangeForVerse(
    const QString &verseId, const QList<VerseInteractiveToken> &tokens) const
{
    if (_selections.isEmpty())
        return std::nullopt;
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function.
    return lectorio::selectedTokenRangeForVerse(_bounds, verseId, tokens);
}

// Recomputes the cached bounds, so call it only after both _order and _selections have their new
// content. Between the two updates it would measure a mixed selection.
void ReaderWordLayer::_selectionChanged()
{
    QList<WordStudySelection> list;
    list.reserve(_order.size());
    for (const QString &id : std::as_const(_order))
        list.append(_selections.value(id));
    _bounds = lectorio::currentSelectionBounds(list);
    _notify();
}

void ReaderWordLayer::_setSingleWordSelection(const WordStudySelection &selection, const QString &verseId,
                                              const QString &wordId)
{
    _selectedVerseId = verseId;
    _order = {wordId};
    _selections = {{wordId, selection}};
    _selectionChanged();
    _syncDrawerSelectionHoldWithWordSelection();
}

// An empty list is ignored and leaves the current selection standing; clearing is the job of
// _clearWordSelections. The selected verse becomes that of the last word in reading order.
void ReaderWordLayer::_replaceAllWordSelections(const QList<WordStudySelection> &selections)
{
    if (selections.isEmpty())
        return;
    const QList<WordStudySelection> ordered = inReadingOrder(selections);
    _selectedVerseId = verseIdOfWord(ordered.constLast().interactionId);
    _order.clear();
    _selections.clear();
    for (const WordStudySelection &selection : ordered) {
        // A repeated id keeps its first place in the order but takes the last value: A, A, B gives
        // the order A, B with the second A stored.
        if (!_selections.contains(selection.interactionId))
            _order.append(selection.interactionId);
        _selections.insert(selection.interactionId, selection);
    }
    _selectionChanged();
    _syncDrawerSelectionHoldWithWordSelection();
}

// Both containers are built aside and moved in at the end, so an unknown verse or one without
// words leaves the old selection untouched. Ids use the index among all tokens: for word, space,
// word the selected indexes are 0 and 2.
void ReaderWordLayer::_selectAllWordsInVerse(const QString &verseId)
{
    const VisibleVerseSelectionScope *scope = _scopes.find(verseId);
    if (!scope)
        return;
    QList<QString> order;
    QHash<QString, WordStudySelection> selections;
    for (int i = 0; i < scope->tokens.size(); ++i) {
        if (!scope->tokens.at(i).isWord)
            continue;
        WordStudySelection word = wordSelectionOf(*scope, i);
        order.append(word.interactionId);
        selections.insert(word.interactionId, std::move(word));
    }
    if (order.isEmpty())
        return;
    _selectedVerseId = verseId;
    _order = std::move(order);
    _selections = std::move(selections);
    ++_selectionRevision;
    _selectionChanged();
    // The handles look for the new bounds once the band is drawn, and again once the text has settled.
    for (const int delay : kSelectAllHandleKicksMs)
        QTimer::singleShot(delay, this, [this] { bumpSelectionRevision(); });
}

void ReaderWordLayer::_clearWordSelections()
{
    // Zeroed together with the drawer holds released below, so that a handle release arriving
    // later finds both counters at 0 and lowers neither.
    _handleTouchHolds = 0;
    _clearActiveAlignmentGroup();
    _clearWordPressInteraction();
    if (!_selections.isEmpty() || _selectedVerseId) {
        _order.clear();
        _selections.clear();
        _selectedVerseId.reset();
        _pressedVerseId.reset();
        _selectionChanged();
    }
    _syncDrawerSelectionHoldWithWordSelection();
}

// Empties selection, press and alignment in one go and gives back every drawer hold, but leaves an
// open surface alone.
void ReaderWordLayer::_resetWordStudyState()
{
    _alignmentWordIds.clear();
    _alignmentVerseId.reset();
    _order.clear();
    _selections.clear();
    _selectedVerseId.reset();
    _pressedVerseId.reset();
    _activeWordId.reset();
    _activeLongPress = false;
    _selectionChanged();
    _resetDrawerSelectionHold();
}

void ReaderWordLayer::_dismissWordSelection()
{
    // The state goes first, so whatever closing the sheet sets off already finds no selection.
    _resetWordStudyState();
    _closeWordStudySheet();
}

void ReaderWordLayer::_clearWordInteractionsAndSelections()
{
    _clearActiveAlignmentGroup();
    _closeWordStudySheet();
    _handleTouchHolds = 0;
    _order.clear();
    _selections.clear();
    _wordTokenKeys.clear();
    _scopes.clear();
    _selectedVerseId.reset();
    _pressedVerseId.reset();
    _activeWordId.reset();
    _activeLongPress = false;
    _resetDrawerSelectionHold();
    _startHandleRect.reset();
    _endHandleRect.reset();
    ++_selectionRevision;
    // _selectionChanged is not called on this path, so the cached bounds have to be dropped by
    // hand or they would outlive the words they were measured from.
    _bounds.reset();
}

bool ReaderWordLayer::_isGlobalPositionWithinActiveWordSelection(QPointF point) const
{
    if (_selections.isEmpty())
        return false;
    // Left and top edges inside, right and bottom outside.
    const auto within = [&point](const QRectF &box, double slop) {
        // With a slop of 6, a box from x 100 to 140 accepts 94 up to, but not including, 146.
        const QRectF grown = box.adjusted(-slop, -slop, slop, slop);
        return point.x() >= grown.left() && point.x() < grown.right() && point.y() >= grown.top()
               && point.y() < grown.bottom();
    };
    if (_hooks.wordRectOnScreen)
        for (const QString &id : _order)
            if (_wordTokenKeys.contains(id))
                if (const std::optional<QRectF> box = _hooks.wordRectOnScreen(id); box && within(*box, kWordSlop))
                    return true;
    for (const std::optional<QRectF> *handle : {&_startHandleRect, &_endHandleRect})
        if (*handle && within(**handle, kHandleSlop))
            return true;
    return false;
}

// Only stores the rectangles for the hit test and sends no change, so handles can report each move
// without rebuilding the text.
void ReaderWordLayer::setSelectionHandleRects(const std::optional<QRectF> &start, const std::optional<QRectF> &end)
{
    _startHandleRect = start;
    _endHandleRect = end;
}

void ReaderWordLayer::_setWordInteraction(bool longPress, const QString &wordId)
{
    if (_activeWordId == wordId && _activeLongPress == longPress)
        return;
    _activeWordId = wordId;
    _activeLongPress = longPress;
    _notify();
}

void ReaderWordLayer::_clearWordInteractionIfMatches(const QString &wordId)
{
    if (_activeWordId == wordId)
        _clearWordPressInteraction();
}

void ReaderWordLayer::_clearWordPressInteraction()
{
    if (!_activeWordId && !_activeLongPress)
        return;
    _activeWordId.reset();
    _activeLongPress = false;
    _notify();
}

void ReaderWordLayer::_setPressedVerseInteraction(const QString &verseId)
{
    if (_pressedVerseId == verseId)
        return;
    _pressedVerseId = verseId;
    _notify();
}

void ReaderWordLayer::_clearPressedVerseIfMatches(const QString &verseId)
{
    if (_pressedVerseId != verseId)
        return;
    _pressedVerseId.reset();
    _notify();
}

// With a long press active, only the pressed verse is let go and the word keeps its highlight.
void ReaderWordLayer::dropShortPress()
{
    const bool word = _activeWordId && !_activeLongPress;
    if (!word && !_pressedVerseId)
        return;
    _pressedVerseId.reset();
    if (word)
        _activeWordId.reset();
    _notify();
}

void ReaderWordLayer::_dropPressStateForPinch()
{
    // Cancelled before the early return, because a highlight still waiting for its delay has left
    // no trace in the fields tested below.
    if (_hooks.cancelPressFeedback)
        _hooks.cancelPressFeedback();
    if (!_pressedVerseId && !_activeWordId && !_activeLongPress)
        return;
    _pressedVerseId.reset();
    _activeWordId.reset();
    _activeLongPress = false;
    _notify();
}

bool ReaderWordLayer::isVersePressed(const QString &verseId) const
{
    // The closing bar keeps verse ids apart: without it, a verse id ending in 1 would also match
    // the words of one ending in 16.
    return _pressedVerseId == verseId && !isVerseWithinSelectionBounds(_bounds, verseId)
           && !(_activeWordId && _activeWordId->startsWith(verseId + QLatin1Char('|')));
}

void ReaderWordLayer::versePressed(const QString &verseId)
{
    // Holds its own copy of the verse id, since the hook may run it after this call has returned.
    // Without the hook the highlight shows at once.
    const auto show = [this, verseId] { _setPressedVerseInteraction(verseId); };
    if (_hooks.schedulePressFeedback)
        _hooks.schedulePressFeedback(show);
    else
        show();
}

void ReaderWordLayer::versePressEnded(const QString &verseId)
{
    if (_hooks.cancelPressFeedback)
        _hooks.cancelPressFeedback();
    _clearPressedVerseIfMatches(verseId);
}

// The tests run in this order so that the token is read only after the scope and the index are
// known to be valid.
std::optional<WordStudySelection> ReaderWordLayer::_wordOf(const QString &verseId, int tokenIndex) const
{
    const VisibleVerseSelectionScope *scope = _scopes.find(verseId);
    if (!scope || tokenIndex < 0 || tokenIndex >= scope->tokens.size() || !scope->tokens.at(tokenIndex).isWord)
        return std::nullopt;
    return wordSelectionOf(*scope, tokenIndex);
}

void ReaderWordLayer::wordPressed(const QString &verseId, int tokenIndex)
{
    if (!_wordOf(verseId, tokenIndex))
        return;
    const QString wordId = wordInteractionId(verseId, tokenIndex);
    const auto show = [this, wordId] { _setWordInteraction(false, wordId); };
    if (_hooks.schedulePressFeedback)
        _hooks.schedulePressFeedback(show);
    else
        show();
}

std::optional<WordStudySelection> ReaderWordLayer::_gestureWord(const QString &verseId, int tokenIndex)
{
    // During a pinch a tap or long press only drops the press.
    if (_hooks.pinching && _hooks.pinching()) {
        _clearWordPressInteraction();
        return std::nullopt;
    }
    return _wordOf(verseId, tokenIndex);
}

void ReaderWordLayer::wordTapped(const QString &verseId, int tokenIndex)
{
    const std::optional<WordStudySelection> word = _gestureWord(verseId, tokenIndex);
    if (!word)
        return;
    _handleWordTap(*word, verseId, _isLexicalSelection(*word), isWordStudySurfaceOpen());
}

void ReaderWordLayer::wordLongPressed(const QString &verseId, int tokenIndex)
{
    const std::optional<WordStudySelection> word = _gestureWord(verseId, tokenIndex);
    if (!word)
        return;
    if (_hooks.cancelPressFeedback)
        _hooks.cancelPressFeedback();
    _clearPressedVerseIfMatches(verseId);
    _setWordInteraction(true, word->interactionId);
    // Taken before the selection is set: from 0 the count becomes 1, and the sync inside
    // _setSingleWordSelection then adds nothing. The other way round, the sync would take one hold
    // and this call a second.
    _beginDrawerSelectionHold();
    _setSingleWordSelection(*word, verseId, word->interactionId);
    // Reads the stored selection, so it has to follow _setSingleWordSelection.
    _syncWordStudySheetForSelection();
    _scrollSelectedWordIntoView(word->interactionId);
}

void ReaderWordLayer::wordPressCancelled(const QString &verseId, int tokenIndex)
{
    if (_hooks.cancelPressFeedback)
        _hooks.cancelPressFeedback();
    _clearWordInteractionIfMatches(wordInteractionId(verseId, tokenIndex));
    _clearPressedVerseIfMatches(verseId);
}

// Ends only the press highlight. The selection stays, and with it the drawer hold that the long
// press took.
void ReaderWordLayer::wordLongPressReleased(const QString &verseId, int tokenIndex)
{
    if (_hooks.cancelPressFeedback)
        _hooks.cancelPressFeedback();
    _clearWordInteractionIfMatches(wordInteractionId(verseId, tokenIndex));
}

// Holds are counted, and the hooks run only at the edges: the start hook on 0 to 1, the end hook
// on 1 to 0. An end without a matching begin is ignored, so the count never turns negative.
void ReaderWordLayer::_beginDrawerSelectionHold()
{
    if (++_drawerHolds == 1 && _hooks.startTextSelection)
        _hooks.startTextSelection();
}

void ReaderWordLayer::_endDrawerSelectionHold()
{
    if (_drawerHolds == 0)
        return;
    if (--_drawerHolds == 0 && _hooks.endTextSelection)
        _hooks.endTextSelection();
}

// Drops every hold at once whoever took it; a count of 3 goes to 0 with a single call of the end
// hook.
void ReaderWordLayer::_resetDrawerSelectionHold()
{
    if (_drawerHolds == 0)
        return;
    _drawerHolds = 0;
    if (_hooks.endTextSelection)
        _hooks.endTextSelection();
}

// Guarantees at least one hold while words are selected and none once they are gone. It does not
// add to a count that is already above 0, so repeated calls are harmless.
void ReaderWordLayer::_syncDrawerSelectionHoldWithWordSelection()
{
    if (_selections.isEmpty())
        _resetDrawerSelectionHold();
    else if (_drawerHolds == 0)
        _beginDrawerSelectionHold();
}

// Raises both counters. With a selection already holding the drawer at 1, a touch makes it 2 and
// the release brings it back to 1, so the drawer stays blocked after the drag.
void ReaderWordLayer::_beginSelectionHandleTouchHold()
{
    ++_handleTouchHolds;
    _beginDrawerSelectionHold();
}

void ReaderWordLayer::_endSelectionHandleTouchHold()
{
    // Judged before the count drops: 1 means this is the last finger, 2 means another handle is
    // still held and nothing scrolls yet.
    const bool last = _handleTouchHolds < 2;
    std::optional<QString> remembered;
    // Copied before the hold is released, because the end hook runs outside code that could alter
    // the selection.
    if (last && _selections.size() == 1)
        remembered = _order.constFirst();
    if (_handleTouchHolds > 0)
        --_handleTouchHolds;
    _endDrawerSelectionHold();
    if (remembered)
        _scrollSelectedWordIntoView(*remembered, 0.08, true);
}

void ReaderWordLayer::bumpSelectionRevision()
{
    ++_selectionRevision;
    _notify();
}

void ReaderWordLayer::setSourcesAnchorVerseId(const std::optional<QString> &verseId)
{
    if (_sourcesAnchorVerseId == verseId)
        return;
    _sourcesAnchorVerseId = verseId;
    _notify();
}

void ReaderWordLayer::_applyWordStudyAlignment(const WordStudyResult &result, const WordStudySelection &selection)
{
    // A result can come in after the selection has moved on. It is applied only while its word is
    // the sole one selected.
    if (_selections.size() != 1 || !_selections.contains(selection.interactionId))
        return;
    const QString verseId = verseInteractionId(selection.book, selection.chapter, selection.verse);
    QSet<QString> group{selection.interactionId};
    const VisibleVerseSelectionScope *scope = _scopes.find(verseId);
    if (result.alignment && scope) {
        QSet<QString> keys;
        // Word and occurrence together form the key, so "light:2" marks the second "light" of the
        // verse and not the first. The verse's own text is normalized before comparing, while the
        // result's words are used as they come.
        for (const WordStudyAlignedVerseToken &token : result.alignment->tokens)
            keys.insert(token.word + QLatin1Char(':') + QString::number(token.occurrence));
        QSet<QString> matched;
        for (int i = 0; i < scope->tokens.size(); ++i) {
            const VerseInteractiveToken &token = scope->tokens.at(i);
            if (token.isWord
                && keys.contains(WordStudyService::normalizeWord(token.text) + QLatin1Char(':')
                                 + QString::number(token.occurrence)))
                matched.insert(wordInteractionId(verseId, i));
        }
        // The matches replace the fallback group, so the selected word itself stays highlighted
        // only if it is among them. With no alignment, no scope or no match, the group is that
        // word alone.
        if (!matched.isEmpty())
            group = std::move(matched);
    }
    _alignmentVerseId = verseId;
    _alignmentWordIds = std::move(group);
    _notify();
}

void ReaderWordLayer::_clearActiveAlignmentGroup()
{
    if (_alignmentWordIds.isEmpty() && !_alignmentVerseId)
        return;
    _alignmentWordIds.clear();
    _alignmentVerseId.reset();
    _notify();
}

} // namespace lectorio
