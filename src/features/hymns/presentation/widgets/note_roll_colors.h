#pragma once

// The note roll's colours, derived from the app palette: a dark panel tinted
// by the primary colour, warm tiles and a gold playhead.

#include <QColor>

namespace lectorio {

struct NoteRollColors {
    QColor backgroundTop;
    QColor backgroundBottom;
    QColor grid;
    QColor pitchLabel;
    QColor melodyTop;
    QColor melodyBottom;
    QColor tileInk;
    QColor otherVoices;
    QColor gold;
    QColor marker;
    QColor lyric;

    [[nodiscard]] static NoteRollColors resolve();

    friend bool operator==(const NoteRollColors &, const NoteRollColors &) = default;
};

} // namespace lectorio
