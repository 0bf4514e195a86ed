#pragma once

// A count that goes up whenever where a widget stands in its window, or what
// of it shows, may have changed: a widget moved, resized, shown, hidden,
// restacked, added, removed or given another parent, a kit surface changed
// how it draws its widget, or a window was asked to repaint (as one is when an
// effect comes or goes). What a loop works out each frame about its place
// holds while the count stays where it was.

#include <QtGlobal>

#include <functional>

namespace lectorio::WidgetTreeChanges {

[[nodiscard]] quint64 count();
void note();
// Calls `then`, for as long as the program runs, at the next turn of the
// event loop after any widget moved or resized (once for all of that turn's):
// what a widget does not hear of itself, as when an ancestor scrolls it out
// of sight.
void afterWidgetsMove(std::function<void()> then);

} // namespace lectorio::WidgetTreeChanges
