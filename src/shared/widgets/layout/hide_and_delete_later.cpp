#include "shared/widgets/layout/hide_and_delete_later.h"

#include "shared/widgets/layout/discard_later.h"

#include <QWidget>

namespace lectorio {

void hideAndDeleteLater(QWidget *widget)
{
    if (!widget)
        return;
    // Hidden with the focus, Qt hands it to the next control and scrolls the page to it.
    releaseFocusWithin(widget);
    widget->hide();
    widget->deleteLater();
}

} // namespace lectorio
