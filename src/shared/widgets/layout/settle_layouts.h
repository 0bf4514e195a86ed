#pragma once

// Redoes now the layouts above a widget whose size hint has just changed,
// from its parent up to its window. Left to the event loop, each level is
// redone a turn after the one below it, so a page goes on moving for several
// turns after the change (an animation's last frame) that set it off.

class QWidget;

namespace lectorio {

void settleLayoutsAbove(QWidget &widget);

} // namespace lectorio
