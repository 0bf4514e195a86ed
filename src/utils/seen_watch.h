#pragma once

// Continuous motions (a repeating AnimationController, a FrameTicker) rest
// while what they draw cannot be seen and go on from where they were. Core
// knows no widgets: the view layer installs the watch that tells.

#include <functional>

class QObject;

namespace lectorio {

// Follows whether what `motion` draws can be seen, calling `seen` with it now
// and at each change, for as long as `motion` lives.
using SeenWatch = std::function<void(QObject &motion, std::function<void(bool seen)> seen)>;

void setSeenWatch(SeenWatch watch);
// Hands the motion to the installed watch; without one it always counts as seen.
void watchSeen(QObject &motion, std::function<void(bool seen)> seen);

} // namespace lectorio
