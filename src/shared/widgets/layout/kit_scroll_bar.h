#pragma once

class QAbstractScrollArea;
class QScrollBar;

namespace lectorio {

// The kit's scroll bar: a slim rounded thumb over the page, no arrow buttons
// and no track, as wide as the platform's bar so that layouts keep their room.
// The thumb darkens under the pointer and while it is dragged.
void useKitScrollBar(QScrollBar &bar);
void useKitScrollBars(QAbstractScrollArea &area);

} // namespace lectorio
