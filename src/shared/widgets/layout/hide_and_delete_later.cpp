#include "shared/widgets/layout/hide_and_delete_later.h"

#include <QWidget>

namespace lectorio {

void hideAndDeleteLater(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}

} // namespace lectorio
