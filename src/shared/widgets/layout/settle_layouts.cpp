#include "shared/widgets/layout/settle_layouts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace lectorio {

void settleLayoutsAbove(QWidget &widget)
{
    widget.updateGeometry();
    // Each level's layout request, once handled, posts the next one up: handled here in turn.
    for (QWidget *above = widget.parentWidget(); above; above = above->parentWidget()) {
        QCoreApplication::sendPostedEvents(above, QEvent::LayoutRequest);
        if (above->isWindow())
            break;
    }
}

} // namespace lectorio
