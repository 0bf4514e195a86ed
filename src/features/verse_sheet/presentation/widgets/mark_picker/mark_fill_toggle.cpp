/*
 * Offers outline and filled as two option cells, each painting a sample in the given colour and
 * reporting its own fixed value when tapped. The cells don't flip on a tap: selection is set at
 * construction, so a new choice shows when the owner builds the toggle again.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_fill_toggle.h"

#include "features/verse_sheet/presentation/widgets/mark_picker/mark_option_cell.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_style_demo.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_style_grid.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QHBoxLayout>

namespace lectorio {
namespace {

MarkOptionCell *markFillCell(bool value, bool selected, const QColor &sampleColor, const std::function<void(bool)> &onSelect,
                         QWidget *parent)
{
    // Both lambdas outlive this call, so they copy what they need; a captured reference to
    // onSelect would dangle.
    return new MarkOptionCell(
        value ? QStringLiteral("Filled") : QStringLiteral("Outline"), selected,
        [value, sampleColor](QPainter &painter, const QRectF &box) { paintMarkFillDemo(painter, box, value, sampleColor); },
        [onSelect, value] { onSelect(value); }, parent);
}

} // namespace

MarkFillToggle::MarkFillToggle(bool fill, QColor sampleColor, std::function<void(bool)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    auto *row = flushRow(this, MarkStyleGrid::kGap);
    _outline = markFillCell(false, !fill, sampleColor, onSelect, this);
    _filled = markFillCell(true, fill, sampleColor, onSelect, this);
    // Stretches of 1 and 1 against the closing 2 give each cell about a quarter of the width.
    row->addWidget(_outline, 1);
    row->addWidget(_filled, 1);
    // The other half of the row stays empty.
    row->addStretch(2);
}

} // namespace lectorio
