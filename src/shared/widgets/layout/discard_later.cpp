#include "shared/widgets/layout/discard_later.h"

#include <QLayout>
#include <QWidget>

namespace lectorio {

void discardWidgetLater(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

void discardLayoutItemsLater(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        discardWidgetLater(item->widget());
        delete item;
    }
}

} // namespace lectorio
