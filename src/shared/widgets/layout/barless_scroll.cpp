/*
 * Applies the shared frameless setup first, then hides the vertical bar and stops the viewport
 * from filling its background.
 */
#include "shared/widgets/layout/barless_scroll.h"

#include "shared/widgets/layout/plain_scroll_area.h"

#include <QScrollArea>

namespace lectorio {

void makeBarlessScroll(QScrollArea &scroll)
{
    makeFramelessVerticalScroll(scroll);
    scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.viewport()->setAutoFillBackground(false);
}

} // namespace lectorio
