#pragma once

// Room for the shadows of the cards in a sideways strip. A strip's viewport
// cuts whatever its cards paint beyond it, so the strip reaches into the
// page's side margin and leaves the cards' shadow room above and below them,
// while its cards still start at the page's column.

#include <QMargins>

class QBoxLayout;
class QWidget;

namespace lectorio {

// The strip's content margins: `side` (the page margin the strip reaches
// into) left and right, and the room a resting card's shadow takes above and
// below its card.
[[nodiscard]] QMargins cardStripMargins(int side);

// Places `widget` at `index` of `column` (at its end when -1), `side` px
// wider on each side than the column's room, reaching into its margins.
void insertBleeding(QBoxLayout &column, int index, QWidget *widget, int side);

} // namespace lectorio
