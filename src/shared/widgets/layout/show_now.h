#pragma once

class QWidget;

namespace lectorio {

// A layout shows a widget added to it a turn after, so a press or a key in
// that turn finds nothing, or a control still hidden. What replaces shown
// content is shown at once, with the keys' place it took over.

// The place of the control holding the keys among the container and its
// controls that take them; none (-1) when none of them holds the keys.
[[nodiscard]] int focusPlaceWithin(QWidget *container);
// Shows the widget now unless it was hidden on purpose, and gives the keys to
// its control at the place a focusPlaceWithin named (none: nothing moves).
void showNowWithFocus(QWidget *widget, int focusPlace = -1);

} // namespace lectorio
