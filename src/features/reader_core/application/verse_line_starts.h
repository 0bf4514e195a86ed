#pragma once

#include <QMap>

namespace lectorio {

// The line plan handed to a verse flow: where lines begin (item index →
// poetic level, 0 for prose), the indent per level above 1, the extra
// indent of wrapped lines and the room kept at the start edge of every line
// that has no edge shape beside it.
struct VerseLineStarts {
    QMap<int, int> lineStarts;
    double levelIndent = 0.0;
    double indent = 0.0;
    double gutter = 0.0;
    friend bool operator==(const VerseLineStarts &, const VerseLineStarts &) = default;
};

} // namespace lectorio
