#pragma once

// The thirteen motions a selected box or circle can play, as chips named by
// the motion itself, in one row that scrolls sideways.

#include "models/study/markup.h"

#include <functional>

class QWidget;

namespace lectorio {

class MarkChipRow;

// none, pulse, glow, ants, draw, glowPulse, blink, wobble, scan, sweep, doubleAnts, jitter, dots.
[[nodiscard]] const QList<MarkupAnimation> &markMotionChoices();

[[nodiscard]] MarkChipRow *buildMarkAnimationChips(MarkupAnimation selected,
                                                   std::function<void(MarkupAnimation)> onSelect,
                                                   QWidget *parent = nullptr);

} // namespace lectorio
