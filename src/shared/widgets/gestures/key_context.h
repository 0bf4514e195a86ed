#pragma once

// A control whose actions a long press or a right click offers offers them to the keys too: the
// Menu key and Shift+F10, as a desktop's focused control does.

#include <functional>

class QWidget;

namespace lectorio {

// `open` runs on those keys while `control` has the keys.
void contextOnKeys(QWidget &control, std::function<void()> open);

} // namespace lectorio
