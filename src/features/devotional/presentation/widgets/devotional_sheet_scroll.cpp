#include "features/devotional/presentation/widgets/devotional_sheet_scroll.h"

#include "shared/widgets/layout/plain_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

namespace lectorio {

DevotionalSheetScroll::DevotionalSheetScroll(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    makePlainVerticalScroll(*this);
    // The app's surfaces scroll by wheel without the platform's bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    content->installEventFilter(this);
}

QSize DevotionalSheetScroll::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return {};
    const int width = viewport()->width() > 0 ? viewport()->width() : content->sizeHint().width();
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    return {content->sizeHint().width(), height};
}

bool DevotionalSheetScroll::eventFilter(QObject *watched, QEvent *event)
{
    // The content's size hints changed: the sheet around may take another height.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace lectorio
