#pragma once

namespace lectorio {

class AppServices;
struct ShellPanels;

// The reader's drawer, the assistant and the players, as the shell docks them;
// the widgets read their stores from `services`, which outlives them.
ShellPanels shellFeaturePanels(AppServices &services);

} // namespace lectorio
