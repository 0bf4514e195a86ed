#pragma once

// How the two handles of a word selection move its ends: a tap steps an end
// by one visible word, a drag sets it to the word nearest the finger, and a
// drag past the other end turns the run around. Every change goes to the word
// layer, whose dispatch then opens the surface the new run asks for.

#include "features/reader_core/application/visible_verse_scopes.h"
#include "features/reader_core/application/word_selection/word_study_selection.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

class ReaderWordLayer;

// Every word token of every built verse, in reading order.
[[nodiscard]] QList<WordStudySelection> visibleWordSelectionsInOrder(const VisibleVerseScopes &scopes);
// The word's place in the list; a word not listed takes the last listed word of its verse before it; -1 for none.
[[nodiscard]] int selectionIndexForWord(const QList<WordStudySelection> &list, const WordStudySelection &word);
// The last word's id, or that of the punctuation that closes it, where the band and the end handle end.
[[nodiscard]] QString extendedEndTokenInteractionId(const VerseSelectionBounds &bounds,
                                                    const VisibleVerseScopes &scopes);

// The run between two words, in reading order, replaces the selection; false when it is
// the selection already or a word is not built.
bool selectRunBetween(const VisibleVerseScopes &scopes, ReaderWordLayer &layer, const WordStudySelection &one,
                      const WordStudySelection &other);

// A tap at x (0..50) of a handle's touch area: the outer half, beyond the run's edge, grows the run.
[[nodiscard]] bool shouldExpandFromTouch(double x, bool barOnLeft);
// A tap always moves an enabled handle's end: in the asked direction when it can, else the other way.
enum class HandleStep { expand, contract, none };
[[nodiscard]] HandleStep triggerStep(bool expand, bool canExpand, bool canContract);

class SelectionHandleMoves final {
public:
    // A token's box on screen while it is built and laid out.
    using TokenRect = std::function<std::optional<QRectF>(const QString &wordId)>;

    SelectionHandleMoves(const VisibleVerseScopes &scopes, ReaderWordLayer &layer, TokenRect tokenRect);

    [[nodiscard]] bool canExpand(bool isStart) const;
    [[nodiscard]] bool canContract() const;
    bool setSelectionBounds(const WordStudySelection &newLast, const QString &focusId,
                            const WordStudySelection &newFirst);
    bool adjustFromHandle(bool expand, bool isStart);
    // Of words at the same distance the first met wins: the verse built first, then the lower token.
    [[nodiscard]] std::optional<WordStudySelection> nearestWord(QPointF global) const;
    bool setBoundaryFromGlobalPosition(bool isStart, QPointF global);

private:
    const VisibleVerseScopes &_scopes;
    ReaderWordLayer &_layer;
    TokenRect _tokenRect;
};

} // namespace lectorio
