/*
 * Turns taps and drags on the two ends of a selection into a new run of words. The built verses
 * are flattened into one list in reading order, both ends are looked up in it as indexes, and the
 * slice between them replaces the layer's selection. adjustFromHandle and
 * setBoundaryFromGlobalPosition both finish in setSelectionBounds, which syncs the study sheet and
 * scrolls only after selectRunBetween has changed something. The bounds are read afresh from the
 * layer on each call, and scopes and layer are held by reference, so both must outlive the object.
 */
#include "features/reader_core/application/word_selection/selection_handle_moves.h"

#include "features/reader_core/application/word_selection/reader_word_layer.h"

#include <algorithm>
#include <limits>

namespace lectorio {

QList<WordStudySelection> visibleWordSelectionsInOrder(const VisibleVerseScopes &scopes)
{
    QList<WordStudySelection> words;
    for (const QString &verseId : scopes.order()) {
        const VisibleVerseSelectionScope *scope = scopes.find(verseId);
        for (int i = 0; scope && i < scope->tokens.size(); ++i)
            if (scope->tokens.at(i).isWord)
                words.append(wordSelectionOf(*scope, i));
    }
    // The index arithmetic of the handles takes neighbours in this list for neighbours in the
    // text, so the order of the scopes is not relied on.
    return inReadingOrder(std::move(words));
}

int selectionIndexForWord(const QList<WordStudySelection> &list, const WordStudySelection &word)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).interactionId == word.interactionId)
            return int(i);
    // No entry has this id, so the word's verse is searched by position. With words listed at
    // tokens 0, 2 and 6, token 4 resolves to the entry for 2. The break relies on token indexes
    // rising within a verse.
    int found = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const WordStudySelection &entry = list.at(i);
        if (entry.book != word.book || entry.chapter != word.chapter || entry.verse != word.verse)
            continue;
        if (entry.tokenIndex > word.tokenIndex)
            break;
        found = int(i);
    }
    return found;
}

QString extendedEndTokenInteractionId(const VerseSelectionBounds &bounds, const VisibleVerseScopes &scopes)
{
    const QString &lastId = bounds.last.interactionId;
    if (bounds.first.interactionId == lastId)
        return lastId;
    const QString verseId = verseIdOfWord(lastId);
    const VisibleVerseSelectionScope *scope = scopes.find(verseId);
    if (!scope)
        return lastId;
    // The same walk as in extendOverPunctuation, but it ends in an id: a last word at 4 with a
    // comma at 5 and a space at 6 gives the id of token 5.
    int end = bounds.last.tokenIndex;
    for (int i = bounds.last.tokenIndex + 1; i < scope->tokens.size(); ++i) {
        const VerseInteractiveToken &token = scope->tokens.at(i);
        if (token.isWord)
            break;
        if (!token.text.trimmed().isEmpty())
            end = i;
    }
    return end == bounds.last.tokenIndex ? lastId : wordInteractionId(verseId, end);
}

bool shouldExpandFromTouch(double x, bool barOnLeft)
{
    // A touch outside the area counts as one on its nearest edge, so -3 becomes 0. Exactly 25
    // expands on either side.
    const double at = std::clamp(x, 0.0, 50.0);
    return barOnLeft ? at <= 25 : at >= 25;
}

HandleStep triggerStep(bool expand, bool canExpand, bool canContract)
{
    // The result is none only when neither direction is possible.
    if (expand)
        return canExpand ? HandleStep::expand : canContract ? HandleStep::contract : HandleStep::none;
    return canContract ? HandleStep::contract : canExpand ? HandleStep::expand : HandleStep::none;
}

SelectionHandleMoves::SelectionHandleMoves(const VisibleVerseScopes &scopes, ReaderWordLayer &layer, TokenRect tokenRect)
    : _scopes(scopes), _layer(layer), _tokenRect(std::move(tokenRect))
{
}

bool SelectionHandleMoves::canExpand(bool isStart) const
{
    const std::optional<VerseSelectionBounds> bounds = _layer.currentSelectionBounds();
    if (!bounds)
        return false;
    const QList<WordStudySelection> list = visibleWordSelectionsInOrder(_scopes);
    const int at = selectionIndexForWord(list, isStart ? bounds->first : bounds->last);
    if (at < 0)
        return false;
    // Only built verses are in the list, so an end can grow no further than the first or last
    // built word.
    return isStart ? at > 0 : at < list.size() - 1;
}

bool SelectionHandleMoves::canContract() const
{
    const std::optional<VerseSelectionBounds> bounds = _layer.currentSelectionBounds();
    return bounds && bounds->first.interactionId != bounds->last.interactionId;
}

bool selectRunBetween(const VisibleVerseScopes &scopes, ReaderWordLayer &layer, const WordStudySelection &one,
                      const WordStudySelection &other)
{
    const QList<WordStudySelection> list = visibleWordSelectionsInOrder(scopes);
    int a = selectionIndexForWord(list, one);
    int b = selectionIndexForWord(list, other);
    if (a < 0 || b < 0)
        return false;
    // The two words may come in either order; this is what turns the run around when one end is
    // dragged past the other.
    if (b < a)
        std::swap(a, b);
    const std::optional<VerseSelectionBounds> bounds = layer.currentSelectionBounds();
    // The run is selected already. Returning false here keeps setSelectionBounds from syncing the
    // sheet and scrolling again while a drag stays on one word.
    if (bounds && list.at(a).interactionId == bounds->first.interactionId
        && list.at(b).interactionId == bounds->last.interactionId)
        return false;
    // Both ends are included, hence the + 1: indexes 3 and 5 take three words.
    layer._replaceAllWordSelections(list.mid(a, b - a + 1));
    return true;
}

bool SelectionHandleMoves::setSelectionBounds(const WordStudySelection &newLast, const QString &focusId,
                                              const WordStudySelection &newFirst)
{
    if (!selectRunBetween(_scopes, _layer, newFirst, newLast))
        return false;
    _layer._syncWordStudySheetForSelection();
    _layer._scrollSelectedWordIntoView(focusId);
    return true;
}

bool SelectionHandleMoves::adjustFromHandle(bool expand, bool isStart)
{
    const std::optional<VerseSelectionBounds> bounds = _layer.currentSelectionBounds();
    const QList<WordStudySelection> list = visibleWordSelectionsInOrder(_scopes);
    if (!bounds || list.isEmpty())
        return false;
    int a = selectionIndexForWord(list, bounds->first);
    int b = selectionIndexForWord(list, bounds->last);
    if (a < 0 || b < 0)
        return false;
    if (isStart) {
        // Growing the start means a lower index. From the run 3..5, contracting gives 4..5; from
        // 5..5 it would give 6, past the end, and is refused, so a tap can neither empty the run
        // nor turn it around.
        a += expand ? -1 : 1;
        if (a >= 0 && a <= b)
            return setSelectionBounds(list.at(b), list.at(a).interactionId, list.at(a));
        return false;
    }
    b += expand ? 1 : -1;
    if (b < list.size() && b >= a)
        return setSelectionBounds(list.at(b), list.at(b).interactionId, list.at(a));
    return false;
}

std::optional<WordStudySelection> SelectionHandleMoves::nearestWord(QPointF global) const
{
    std::optional<WordStudySelection> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const QString &verseId : _scopes.order()) {
        const VisibleVerseSelectionScope *scope = _scopes.find(verseId);
        for (int i = 0; scope && i < scope->tokens.size(); ++i) {
            if (!scope->tokens.at(i).isWord)
                continue;
            const QString wordId = wordInteractionId(verseId, i);
            // A word without a token key or without a box has no place on screen to measure, so it
            // cannot be the nearest.
            if (!_layer.hasTokenKey(wordId))
                continue;
            const std::optional<QRectF> box = _tokenRect ? _tokenRect(wordId) : std::nullopt;
            if (!box)
                continue;
            const QPointF centre = box->center();
            const double dx = centre.x() - global.x();
            const double dy = centre.y() - global.y();
            // The square of the distance is enough for comparing: 30 across and 40 down give 2500,
            // and no root is needed.
            const double distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = wordSelectionOf(*scope, i);
            }
        }
    }
    return best;
}

bool SelectionHandleMoves::setBoundaryFromGlobalPosition(bool isStart, QPointF global)
{
    const std::optional<VerseSelectionBounds> bounds = _layer.currentSelectionBounds();
    const std::optional<WordStudySelection> word = nearestWord(global);
    if (!word || !bounds)
        return false;
    // The end that is not dragged stays as the fixed side. With the run 3..5, dragging the start
    // to 8 selects 5..8, and the focus goes to the dragged word.
    if (isStart)
        return setSelectionBounds(bounds->last, word->interactionId, *word);
    return setSelectionBounds(*word, word->interactionId, bounds->first);
}

} // namespace lectorio
