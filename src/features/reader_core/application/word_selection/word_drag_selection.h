#pragma once

// A mouse press on a word dragged across the text, as a desktop selects: the
// run from the pressed word to the word under the pointer, in reading order,
// over as many verses as it crosses. The run's surface opens when the button
// is let go, so no pane opens beside the text and reflows it under the pointer.

#include "features/reader_core/application/visible_verse_scopes.h"
#include "features/reader_core/application/word_selection/word_study_selection.h"

#include <optional>

namespace lectorio {

class ReaderWordLayer;

class WordDragSelection final {
public:
    WordDragSelection(const VisibleVerseScopes &scopes, ReaderWordLayer &layer);

    // The pressed word alone is selected.
    void begin(const QString &verseId, int tokenIndex);
    // The run now ends at `word`.
    void moveTo(const WordStudySelection &word);
    // The run's surface opens.
    void end();
    [[nodiscard]] bool active() const { return _anchor.has_value(); }

private:
    const VisibleVerseScopes &_scopes;
    ReaderWordLayer &_layer;
    std::optional<WordStudySelection> _anchor;
};

} // namespace lectorio
