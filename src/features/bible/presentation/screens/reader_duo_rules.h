#pragma once

// Where a reader on a dual-screen or folding device would put its second
// page. The shell here reports no side-panel host, no second page and no
// hinge, so every rule answers its fallback: the inspector sits beside the
// column, and nothing is split across a fold or carried over a hinge.

#include "shared/widgets/shell/foldable_state.h"
#include "shared/widgets/shell/shell_layout.h"

namespace lectorio {

// A fold runs across the window: the shell's side-panel host lookup finds none on this platform.
[[nodiscard]] inline bool readerDuoFoldAcross() { return false; }

// Two pages with one beyond the fold, for a companion beside the text.
[[nodiscard]] inline bool readerDuoCompanionPage(const ShellMetrics &metrics, const FoldableState &state)
{
    return shellDuoTwoPages(metrics) && shellPageBeyondFold(metrics, state).has_value();
}

// The device reports a hinge, across which an open sources surface would be carried.
[[nodiscard]] inline bool readerFoldingHinge(const FoldableState &state) { return state.hinge != FoldableHinge::none; }

} // namespace lectorio
