#include "shared/widgets/layout/plain_scroll_area.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace lectorio {

void makePlainVerticalScroll(QScrollArea &scroll)
{
    scroll.setFrameShape(QFrame::NoFrame);
    scroll.setWidgetResizable(true);
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.viewport()->setAutoFillBackground(false);
}

void fitPageToViewportWidth(QScrollArea &scroll)
{
    QWidget *page = scroll.widget();
    QLayout *layout = page ? page->layout() : nullptr;
    const int width = scroll.viewport()->width();
    if (layout && width > 0 && layout->hasHeightForWidth())
        page->setMinimumHeight(layout->totalHeightForWidth(width));
}

void replaceScrollPage(QScrollArea &scroll, QWidget *page)
{
    const int scrolled = scroll.verticalScrollBar()->value();
    if (QWidget *old = scroll.takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    scroll.setWidget(page);
    page->setAutoFillBackground(false);
    fitPageToViewportWidth(scroll);
    scroll.verticalScrollBar()->setValue(scrolled);
}

} // namespace lectorio
