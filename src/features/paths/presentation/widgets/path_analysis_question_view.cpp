/*
 * Stacks a board made by the supplied factory above a single button. The board reports success
 * through markSolved, which swaps the skip button for the continue button. The swap happens once
 * and is not undone.
 */
#include "features/paths/presentation/widgets/path_analysis_question_view.h"

#include "features/paths/presentation/widgets/path_action_button.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

// Returned by reference, so a factory assigned to it is what later callers get; until then it is
// empty and tests false.
PathAnalysisBoard &programPathAnalysisBoard()
{
    static PathAnalysisBoard board;
    return board;
}

PathAnalysisQuestionView::PathAnalysisQuestionView(QString link, PathAnalysisBoard board, std::function<void()> onDone,
                                                   std::function<void()> onSkip, QWidget *parent)
    : QWidget(parent), _link(std::move(link)), _onDone(std::move(onDone)), _onSkip(std::move(onSkip))
{
    setObjectName(QStringLiteral("PathAnalysisQuestionView"));
    // Set before the board is made, since a board that reports solved at once already reaches
    // _buildButton, which adds to this layout.
    _column = flushColumn(this, 12);
    QPointer<PathAnalysisQuestionView> self(this);
    _board = board ? board(_link, [self] {
        if (self)
            self->markSolved();
    })
                   : new QWidget;
    _board->setObjectName(QStringLiteral("PathAnalysisBoard:") + _link);
    _column->addWidget(_board, 1);
    _buildButton();
}

void PathAnalysisQuestionView::markSolved()
{
    if (_solved)
        return;
    _solved = true;
    _buildButton();
}

void PathAnalysisQuestionView::_buildButton()
{
    // Null on the first call. PathActionButton takes its label and fill only at construction,
    // hence a new button each time.
    discardWidgetLater(_button);
    QPointer<PathAnalysisQuestionView> self(this);
    if (_solved)
        _button = new PathActionButton(QStringLiteral("Continue"), QColor::fromRgba(kPathsDoneGreen), [self] {
            if (self && self->_onDone)
                self->_onDone();
        });
    else
        _button = new PathActionButton(QStringLiteral("Skip this board"), std::nullopt, [self] {
            if (self && self->_onSkip)
                self->_onSkip();
        });
    _column->addWidget(_button);
}

} // namespace lectorio
