#pragma once

class QColor;
class QWidget;

namespace lectorio {

// Has Qt fill the widget's background in the colour, beneath its painting
// and its children, through the palette's window role.
void fillBackground(QWidget &widget, const QColor &colour);

} // namespace lectorio
