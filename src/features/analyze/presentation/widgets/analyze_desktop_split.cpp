/*
 * Places the main page beside a column whose width is animated between 0 and the panel width. The
 * frame inside the column is created with the first panel, reused for later ones and discarded
 * when the panel goes. It lies outside any layout and is sized by hand, so its content isn't laid
 * out anew at each step of the animation.
 */
#include "features/analyze/presentation/widgets/analyze_desktop_split.h"

#include "features/analyze/presentation/widgets/analyze_inline_card.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/keyed_slide_switcher.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"
#include "shared/widgets/layout/discard_later.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

AnalyzeDesktopSplit::AnalyzeDesktopSplit(QWidget *mainPage, double panelWidth, QWidget *parent)
    : QWidget(parent), _mainPage(mainPage), _panelWidth(panelWidth), _column(new QWidget),
      _width(new AnimationController(kWidthDuration, this))
{
    setObjectName(QStringLiteral("AnalyzeDesktopSplit"));
    _column->setObjectName(QStringLiteral("AnalyzePanelColumn"));
    _column->setFixedWidth(0);
    auto *row = flushRow(this, 0);
    row->addWidget(mainPage, 1);
    row->addWidget(_column);
    // The animation runs from 0 to 1: at 0.5 a panel width of 380 gives a column of 190. The main
    // page has the stretch and takes up the rest.
    connect(_width, &AnimationController::valueChanged, this,
            [this](double value) { _column->setFixedWidth(int(std::lround(value * _panelWidth))); });
}

void AnalyzeDesktopSplit::setPanel(QWidget *panel, int panelToken)
{
    if (!panel) {
        // The frame goes at once while the column is still closing. With both pointers cleared, a
        // panel that arrives in the meantime gets a new frame and switcher.
        discardWidgetLater(_frame);
        _frame = nullptr;
        _switcher = nullptr;
        widenTo(0.0);
        return;
    }
    if (!_frame) {
        _switcher = new KeyedSlideSwitcher(kPanelSwitch, kPanelSlideShare);
        _switcher->setObjectName(QStringLiteral("AnalyzePanelSwitcher"));
        _frame = new AnalyzeInlineCardInset(new AnalyzeInlineCard(_switcher), _column);
        // No layout manages the frame, so it needs its geometry now, and an explicit show because
        // the column may already be visible.
        placeColumn();
        _frame->show();
    }
    _switcher->show(panel, QString::number(panelToken));
    widenTo(1.0);
}

// A run under way is judged by its target: while closing at 0.4, a call with 1 turns it round and
// a call with 0 changes nothing. Exact comparison works because the targets are just 0.0 and 1.0.
void AnalyzeDesktopSplit::widenTo(double open)
{
    // A column already there, or on its way, keeps its run.
    if (_width->isAnimating() ? _width->target() == open : _width->value() == open)
        return;
    _width->animateTo(open, motionDuration(kWidthDuration), easeOutCubicCurve());
}

int AnalyzeDesktopSplit::columnWidth() const { return _column->width(); }

QWidget *AnalyzeDesktopSplit::panel() const { return _switcher ? _switcher->content() : nullptr; }

KeyedSlideSwitcher *AnalyzeDesktopSplit::switcher() const { return _switcher; }

void AnalyzeDesktopSplit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The frame's height follows the window here; its width stays the same.
    placeColumn();
}

void AnalyzeDesktopSplit::placeColumn()
{
    // At the full panel width from the column's left edge: the column clips it while it widens.
    if (_frame)
        _frame->setGeometry(0, 0, int(std::lround(_panelWidth)), height());
}

} // namespace lectorio
