#pragma once

class QScrollArea;

namespace lectorio {

// A frameless area that shows no scroll bars, its page as wide as the
// viewport and the ground behind it showing through: rails, tab strips and
// lists that scroll by wheel, drag or keyboard alone.
void makeBarlessScroll(QScrollArea &scroll);

} // namespace lectorio
