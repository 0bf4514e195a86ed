#pragma once

// The one look of every control beside Bible text: outlines and fills from
// the primary colour (active or not), and the book-crossing variant from the
// secondary colour, blended over the surface into opaque colours.

#include <QColor>

namespace lectorio {

[[nodiscard]] QColor readerControlBorder(bool active);
[[nodiscard]] QColor readerControlFill(bool active);
[[nodiscard]] QColor readerControlBookBorder();
[[nodiscard]] QColor readerControlBookFill();

} // namespace lectorio
