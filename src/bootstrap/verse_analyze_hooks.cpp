/*
 * Joins the verse sheet to the interpretive panel through two callbacks typed on QWidget, so the
 * sheet can build and expand the panel without naming its class.
 */
#include "bootstrap/verse_analyze_hooks.h"

#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_interpretive_panel_hooks.h"

namespace lectorio {

void attachVerseAnalyzeHooks()
{
    setVerseInterpretivePanelHooks({.panel = [](InterpretiveWeightPanelConfig config, QWidget *parent) -> QWidget * {
                                        return new InterpretiveWeightPanel(std::move(config), parent);
                                    },
                                    .setExpanded =
                                        [](QWidget &panel, bool expanded) {
                                            // The sheet hands back a plain QWidget; the cast
                                            // yields null for another kind of widget, and the call
                                            // then does nothing.
                                            if (auto *interpretive = qobject_cast<InterpretiveWeightPanel *>(&panel))
                                                interpretive->setExpanded(expanded);
                                        }});
}

} // namespace lectorio
