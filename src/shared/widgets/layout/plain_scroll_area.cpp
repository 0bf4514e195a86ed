#include "shared/widgets/layout/plain_scroll_area.h"

#include <QScrollArea>

namespace lectorio {

void makePlainVerticalScroll(QScrollArea &scroll)
{
    scroll.setFrameShape(QFrame::NoFrame);
    scroll.setWidgetResizable(true);
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.viewport()->setAutoFillBackground(false);
}

} // namespace lectorio
