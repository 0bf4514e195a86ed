#pragma once

#include <Qt>

class QScrollArea;

namespace lectorio {

// A frameless area that scrolls only sideways, what is behind it showing
// through its viewport; `bar` is none for a strip swiped by touch, and a
// content that keeps its own size is not stretched to the viewport.
void makeSidewaysScroll(QScrollArea &scroll, Qt::ScrollBarPolicy bar = Qt::ScrollBarAlwaysOff,
                        bool resizeContent = true);

} // namespace lectorio
