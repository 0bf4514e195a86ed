#pragma once

// The studies' interpretive analysis panel for the verse sheet's Analyze
// tab, handed in by the composition root. Unset, the tab shows nothing once
// the verse's text is read.

#include "features/analysis/presentation/screens/interpretive_weight_panel_config.h"

#include <QWidget>

#include <functional>

namespace lectorio {

struct VerseInterpretivePanelHooks {
    std::function<QWidget *(InterpretiveWeightPanelConfig config, QWidget *parent)> panel;
    // Opens or folds a panel `panel` made.
    std::function<void(QWidget &panel, bool expanded)> setExpanded;
};
void setVerseInterpretivePanelHooks(VerseInterpretivePanelHooks hooks);
[[nodiscard]] const VerseInterpretivePanelHooks &verseInterpretivePanelHooks();

} // namespace lectorio
