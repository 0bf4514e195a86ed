#pragma once

// A painted control that a tap works is worked by the keys too: Tab reaches it, never a click
// (which leaves the typing where it was), and Return, Enter or Space taps it.

#include <functional>

class QWidget;

namespace lectorio {

// `tap` runs on those keys while `tappable` answers true; without it, while the control is shown.
void tapOnKeys(QWidget &control, std::function<void()> tap, std::function<bool()> tappable = {});

} // namespace lectorio
