#pragma once

// The placeholder of the day's steps while they load: the home shows it
// until the plan arrives, the walk until its stops have loaded.

class QWidget;

namespace lectorio {

[[nodiscard]] QWidget *devotionalStepsSkeleton();

} // namespace lectorio
