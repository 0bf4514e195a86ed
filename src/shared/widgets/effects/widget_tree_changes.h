#pragma once

// A count that goes up whenever where a widget stands in its window, or what
// of it shows, may have changed: a widget moved, resized, shown, hidden,
// restacked, added, removed or given another parent, a kit surface changed
// how it draws its widget, or a window was asked to repaint (as one is when an
// effect comes or goes). What a loop works out each frame about its place
// holds while the count stays where it was.

#include <QtGlobal>

namespace lectorio::WidgetTreeChanges {

[[nodiscard]] quint64 count();
void note();

} // namespace lectorio::WidgetTreeChanges
