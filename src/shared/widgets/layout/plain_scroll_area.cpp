#include "shared/widgets/layout/plain_scroll_area.h"

#include <QLayout>
#include <QScrollArea>

namespace lectorio {

void makePlainVerticalScroll(QScrollArea &scroll)
{
    scroll.setFrameShape(QFrame::NoFrame);
    scroll.setWidgetResizable(true);
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.viewport()->setAutoFillBackground(false);
}

void makePlainHorizontalStrip(QScrollArea &scroll, QWidget *row)
{
    makePlainVerticalScroll(scroll);
    scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->setAutoFillBackground(false);
    scroll.setWidget(row);
    scroll.setFixedHeight(row->sizeHint().height());
}

void fitPageToViewportWidth(QScrollArea &scroll)
{
    QWidget *page = scroll.widget();
    QLayout *layout = page ? page->layout() : nullptr;
    const int width = scroll.viewport()->width();
    if (layout && width > 0 && layout->hasHeightForWidth())
        page->setMinimumHeight(layout->totalHeightForWidth(width));
}

} // namespace lectorio
