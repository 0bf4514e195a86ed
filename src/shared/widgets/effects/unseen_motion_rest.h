#pragma once

// The view layer's watch for continuous motions: a repeat or frame ticker
// rests while the widget that owns it is hidden, scrolled or pushed out of
// sight, or its window is minimised or not exposed, and goes on from where it
// was once it can be seen again.

class QWidget;

namespace lectorio {

// Installs the watch for every motion started from now on; once is enough.
void restMotionsWhileUnseen();

// Shown, with some of it inside its ancestors, in a window that is exposed and not minimised.
[[nodiscard]] bool canBeSeen(const QWidget &widget);

} // namespace lectorio
