/*
 * Takes the frame, the vertical bar and the viewport's fill off a scroll area; the horizontal bar
 * and content resizing follow the arguments.
 */
#include "shared/widgets/layout/sideways_scroll.h"

#include <QScrollArea>

namespace lectorio {

void makeSidewaysScroll(QScrollArea &scroll, Qt::ScrollBarPolicy bar, bool resizeContent)
{
    scroll.setFrameShape(QFrame::NoFrame);
    scroll.setWidgetResizable(resizeContent);
    scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.setHorizontalScrollBarPolicy(bar);
    scroll.viewport()->setAutoFillBackground(false);
}

} // namespace lectorio
