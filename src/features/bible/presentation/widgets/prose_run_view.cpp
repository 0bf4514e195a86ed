/*
 * Turns a prose run into a verse flow, planning its lines first and then choosing between the
 * drop-cap builder and a plain view that receives its items, lines and mark clock here.
 */
#include "features/bible/presentation/widgets/prose_run_view.h"

#include "features/bible/presentation/widgets/verse_flow_view.h"

namespace lectorio {

VerseFlowView *renderProseRun(const VerseLinePlanner &planner, const ProseRun &run, const QString &bookId,
                              int chapter, const QString &translationId, const ProseRunLook &look, QWidget *parent)
{
    const VerseLineStarts lines = planner.proseRunLines(run, bookId, chapter, translationId);
    if (look.dropCap) {
        VerseFlowView *view = buildChapterDropCapFlow(chapter, run.items, look.style, lines, 0, 0,
                                                      look.numeralHighlight, look.markAnimation, parent);
        // The view is both sender and context, so the connection ends with it.
        if (look.onNumeralTap)
            QObject::connect(view, &VerseFlowView::numeralTapped, view, look.onNumeralTap);
        return view;
    }
    auto *view = new VerseFlowView(look.style, parent);
    view->setItems(run.items);
    view->setLines(lines);
    view->setMarkAnimation(look.markAnimation);
    return view;
}

} // namespace lectorio
