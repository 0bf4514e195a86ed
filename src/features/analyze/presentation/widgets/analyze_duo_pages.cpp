/*
 * Puts the setup page next to a right page whose content a switcher exchanges between discovery
 * and an analysis panel. The switcher's key records which of them is shown, so no separate flag is
 * kept. The right page's width is worked out again on each resize from the fold, or from half the
 * shell's width where there is no page beyond a hinge.
 */
#include "features/analyze/presentation/widgets/analyze_duo_pages.h"

#include "features/analyze/presentation/widgets/analyze_inline_card.h"
#include "shared/widgets/effects/keyed_slide_switcher.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/foldable_state.h"
#include "shared/widgets/shell/shell_layout.h"

#include <QHBoxLayout>

#include <cmath>

namespace lectorio {

AnalyzeDuoPages::AnalyzeDuoPages(QWidget *setupPage, PageBuilder discoveryPage, QWidget *parent)
    : QWidget(parent), _setupPage(setupPage), _discoveryPage(std::move(discoveryPage)), _right(new QWidget),
      _switcher(new KeyedSlideSwitcher(kSwitch, kSlideShare))
{
    setObjectName(QStringLiteral("AnalyzeDuoPages"));
    _right->setObjectName(QStringLiteral("AnalyzeDuoRightPage"));
    auto *rightLayout = new QHBoxLayout(_right);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(_switcher);
    auto *row = flushRow(this, 0);
    row->addWidget(setupPage, 1);
    row->addWidget(_right);
    // Builds the first discovery page, so the builder must be ready to run during construction.
    setPanel(nullptr, 0);
    placePages();
}

// Token 3 gives the key "panel-3", which can't match "discovery". Without a panel the key is
// checked first, so repeated calls don't run the builder again.
void AnalyzeDuoPages::setPanel(QWidget *panel, int panelToken)
{
    if (panel)
        _switcher->show(new AnalyzeInlineCardInset(new AnalyzeInlineCard(panel)),
                        QStringLiteral("panel-") + QString::number(panelToken));
    else if (_switcher->key() != QStringLiteral("discovery"))
        _switcher->show(_discoveryPage(), QStringLiteral("discovery"));
}

void AnalyzeDuoPages::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePages();
}

void AnalyzeDuoPages::placePages()
{
    const ShellMetrics metrics = ShellMetrics::of(this);
    const std::optional<ShellFoldPage> beyond = shellPageBeyondHinge(metrics, foldableState());
    _gutter = beyond ? beyond->gutter : kDefaultGutter;
    const double width = beyond ? beyond->width : metrics.size.width() / 2;
    // The gutter is added to the width and then taken off as left margin: a shell 800 wide without
    // a fold gives a page of 416, with 400 left for the content.
    _right->setFixedWidth(int(std::lround(width + _gutter)));
    _right->layout()->setContentsMargins(int(std::lround(_gutter)), 0, 0, 0);
}

} // namespace lectorio
