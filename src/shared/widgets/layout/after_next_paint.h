#pragma once

#include <functional>

class QWidget;

namespace lectorio {

// Runs step once the widget has painted its next frame (asking for one), so
// work that would grow the frame waits for the one before it to reach the screen.
// Nothing runs when the widget goes first.
void afterNextPaint(QWidget *widget, std::function<void()> step);

} // namespace lectorio
