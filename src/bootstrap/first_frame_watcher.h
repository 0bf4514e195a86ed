#pragma once

#include <functional>

class QWidget;

namespace lectorio {

// Calls fn once, after the first paint of window has finished.
void watchFirstFrame(QWidget *window, std::function<void()> fn);

} // namespace lectorio
