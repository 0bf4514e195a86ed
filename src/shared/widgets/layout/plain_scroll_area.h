#pragma once

class QScrollArea;

namespace lectorio {

// A frameless area that scrolls only vertically, its content as wide as the
// viewport, the page's background showing through.
void makePlainVerticalScroll(QScrollArea &scroll);

} // namespace lectorio
