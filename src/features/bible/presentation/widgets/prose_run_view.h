#pragma once

// A prose run as its view: one verse flow with the run's line plan, set
// beside and below the chapter's numeral when the run opens the chapter.

#include "features/reader_core/application/prose_verse_lines.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include <QColor>

#include <functional>
#include <optional>

class QWidget;

namespace lectorio {

class AnimationController;
class VerseFlowView;

struct ProseRunLook {
    VerseTextStyle style;
    // The chapter's opening run under the drop-cap preference.
    bool dropCap = false;
    // The numeral's fill while the chapter's first verse sounds.
    std::optional<QColor> numeralHighlight;
    std::function<void()> onNumeralTap;
    // The selected mark's clock, none without a selected mark.
    AnimationController *markAnimation = nullptr;
};

[[nodiscard]] VerseFlowView *renderProseRun(const VerseLinePlanner &planner, const ProseRun &run,
                                            const QString &bookId, int chapter, const QString &translationId,
                                            const ProseRunLook &look, QWidget *parent = nullptr);

} // namespace lectorio
