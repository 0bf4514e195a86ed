#pragma once

// In a window with the kit's focus ring the ring alone marks the control that
// has the keys: the style's own focus frame (a dotted rectangle inside a push
// button) is left out there. Elsewhere the style draws it as before.

namespace lectorio {

// Wraps the application's style once; later calls do nothing.
void leaveFocusFramesToTheRing();

} // namespace lectorio
