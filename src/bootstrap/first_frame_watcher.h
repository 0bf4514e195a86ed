#pragma once

#include <functional>

class QWidget;

namespace lectorio {

// Calls fn once, after the first paint of window has finished. Until then
// (or until the window closes) the first-frame gate is closed.
void watchFirstFrame(QWidget *window, std::function<void()> fn);

} // namespace lectorio
