/*
 * Changes one role in a copy of the widget's palette, so its other colours stay as they were.
 */
#include "shared/widgets/layout/fill_background.h"

#include <QPalette>
#include <QWidget>

namespace lectorio {

void fillBackground(QWidget &widget, const QColor &colour)
{
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

} // namespace lectorio
