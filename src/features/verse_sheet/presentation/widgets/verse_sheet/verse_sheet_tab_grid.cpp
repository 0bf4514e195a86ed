/*
 * Shows the sheet's tabs as a fixed grid of six buttons, with a strip of related tabs below it
 * while the selection belongs to a group. A tap only reports the wanted tab through the callback;
 * the highlight moves when the owner calls setSelected. The strip is made once, in the
 * constructor, so the owner should ask showsStripFor before reusing the grid for a new selection
 * and build a new grid when the answer is no.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"

#include "features/verse_sheet/application/verse_sheet_state.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "theme/app_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// A full-width box with a thin border, holding rows of tab buttons.
class TabGridBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawPath(path);
    }
};

struct TabGridCell {
    VerseSheetTab tab;
    const char *label;
};

// The tabs without a cell here (confessions, additionalSources, letters and notes) are reached
// through the strip of their group.
constexpr TabGridCell kTabGridCells[2][3] = {
    {{VerseSheetTab::commentaries, "Commentaries"},
     {VerseSheetTab::references, "References"},
     {VerseSheetTab::original, "Interlinear"}},
    {{VerseSheetTab::interpretiveWeight, "Analyze"},
     {VerseSheetTab::topics, "Topics"},
     {VerseSheetTab::verseNotes, "Notes"}},
};

// A group's cell lights up for every tab of its group. With letters selected, References is
// highlighted although letters has no cell of its own.
bool gridCellSelected(VerseSheetTab cell, VerseSheetTab selected)
{
    if (isReferencesGroup(cell))
        return isReferencesGroup(selected);
    if (isNotesGroup(cell))
        return isNotesGroup(selected);
    return cell == selected;
}

// The order is the order on screen. An empty list means that the tab has no strip.
QList<VerseSheetTab> groupStripTabs(VerseSheetTab selected)
{
    if (isReferencesGroup(selected))
        return {VerseSheetTab::references, VerseSheetTab::confessions, VerseSheetTab::additionalSources,
                VerseSheetTab::letters};
    if (isNotesGroup(selected))
        return {VerseSheetTab::verseNotes, VerseSheetTab::notes};
    return {};
}

} // namespace

VerseSheetTabGrid::VerseSheetTabGrid(VerseSheetTab selected, std::function<void(VerseSheetTab)> onSelect,
                                     QWidget *parent)
    : QWidget(parent), _selected(selected), _stripTabs(groupStripTabs(selected))
{
    auto *column = flushColumn(this, 8);
    auto *grid = new TabGridBox(this);
    auto *cells = new QGridLayout(grid);
    cells->setContentsMargins(4, 4, 4, 4);
    cells->setSpacing(4);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            // Copied by value, as the tap handler outlives this loop. The handler also captures
            // the grid itself, which is sound because the buttons are its descendants and go with
            // it.
            const TabGridCell cell = kTabGridCells[row][col];
            // A group's button goes to the group's tab as the grid shows it when tapped.
            auto onTap = [this, onSelect, cell] {
                // Without a target the tap reports nothing.
                if (const auto target = VerseSheetState::groupButtonTarget(cell.tab, _selected))
                    onSelect(*target);
            };
            SelectableChip *button = makeSheetTabButton(QString::fromLatin1(cell.label),
                                                        gridCellSelected(cell.tab, selected), onTap, grid);
            _buttons.append({cell.tab, button});
            cells->addWidget(button, row, col);
            cells->setColumnStretch(col, 1);
        }
    column->addWidget(grid);
    if (_stripTabs.isEmpty())
        return;
    _strip = new TabGridBox(this);
    _strip->setObjectName(QStringLiteral("VerseSheetGroupStrip"));
    auto *row = paddedRow(_strip, QMargins(4, 4, 4, 4), 4);
    for (VerseSheetTab tab : std::as_const(_stripTabs)) {
        // A strip button stands for exactly one tab, so it selects that tab directly, without the
        // group lookup the grid cells need.
        SelectableChip *button =
            makeSheetTabButton(verseSheetTabLabel(tab), tab == selected, [onSelect, tab] { onSelect(tab); }, _strip);
        _stripButtons.append({tab, button});
        row->addWidget(button, 1);
    }
    column->addWidget(_strip);
}

// Compares whole lists. Moving from references to letters keeps the strip, moving from references
// to topics does not, and commentaries and topics match because both have none.
bool VerseSheetTabGrid::showsStripFor(VerseSheetTab selected) const { return groupStripTabs(selected) == _stripTabs; }

// Moves the highlights without calling back. The stored tab matters as well, since the grid's tap
// handlers read it to choose their target.
void VerseSheetTabGrid::setSelected(VerseSheetTab selected)
{
    _selected = selected;
    for (const auto &[tab, button] : std::as_const(_buttons))
        button->setSelected(gridCellSelected(tab, selected));
    for (const auto &[tab, button] : std::as_const(_stripButtons))
        button->setSelected(tab == selected);
}

// Matches the exact label in the grid and the strip alike. The grid's box is the earlier child, so
// its button wins if both carry the same label; an unknown label gives null.
SelectableChip *VerseSheetTabGrid::button(const QString &label) const
{
    for (SelectableChip *button : findChildren<SelectableChip *>())
        if (button->label() == label)
            return button;
    return nullptr;
}

} // namespace lectorio
