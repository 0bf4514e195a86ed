/*
 * A scroll area that reports its column's full height as its own, and a painted rule. Scrolling
 * starts only where the parent grants less.
 */
#include "shared/widgets/sheets/content_sized_scroll.h"

#include "theme/app_colors.h"

#include <QLayout>
#include <QPainter>

namespace lectorio {

ContentSizedScroll::ContentSizedScroll(QWidget *column, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(column);
    // Must follow setWidget(), which turns background filling on for the widget it takes.
    column->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

// Asks the column's layout directly, so the column needs one by then.
int ContentSizedScroll::heightForWidth(int width) const
{
    const QLayout *layout = widget()->layout();
    return layout->hasHeightForWidth() ? layout->heightForWidth(width) : layout->sizeHint().height();
}

SheetRule::SheetRule(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

void SheetRule::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), AppColors::border()); }

} // namespace lectorio
