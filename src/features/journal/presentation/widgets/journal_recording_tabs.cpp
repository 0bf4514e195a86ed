/*
 * Puts a tab grid above a stack of pages and shows one page at a time. The controller holds the
 * chosen index and is shared with the grid; its indexChanged signal moves the stack, so a tab and
 * its page match by their position in the list.
 */
#include "features/journal/presentation/widgets/journal_recording_tabs.h"

#include "features/journal/application/journal_tab_controller.h"
#include "features/journal/presentation/widgets/journal_segmented_grid.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/assistant_orb_clearance.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kTabsGridSideMargin = 16;
constexpr int kTabsGridMaxWidth = 560;

} // namespace

// The grid takes a reference to the controller, so _controller has to stay declared before _grid:
// members are initialised in that order.
JournalRecordingTabs::JournalRecordingTabs(QList<QWidget *> pages, QWidget *parent)
    : QWidget(parent), _controller(new JournalTabController(this)), _grid(new JournalSegmentedGrid(*_controller)),
      _pages(new QStackedWidget)
{
    setObjectName(QStringLiteral("JournalRecordingTabs"));
    auto *column = paddedColumn(this, QMargins(0, 4, 0, 0), 8);
    auto *gridHost = new QWidget;
    auto *gridRow = new QHBoxLayout(gridHost);
    gridRow->setContentsMargins(kTabsGridSideMargin, 0, kTabsGridSideMargin, 0);
    // With 16 px at both sides, the grid stops growing once the host is 592 wide.
    _grid->setMaximumWidth(kTabsGridMaxWidth);
    gridRow->addWidget(_grid);
    column->addWidget(gridHost);
    keepClearOfAssistantOrb(*gridHost);
    for (QWidget *page : pages)
        _pages->addWidget(page);
    column->addWidget(_pages, 1);
    connect(_controller, &JournalTabController::indexChanged, _pages, &QStackedWidget::setCurrentIndex);
}

// Null for an index outside the stack.
QWidget *JournalRecordingTabs::page(int index) const { return _pages->widget(index); }

QWidget *JournalRecordingTabs::currentPage() const { return _pages->currentWidget(); }

} // namespace lectorio
