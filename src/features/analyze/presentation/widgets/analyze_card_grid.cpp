/*
 * Places a fixed list of child cards in equal columns and reports the height they need at a given
 * width. Height and placement both take their column count from columnsAt, so the reported height
 * fits the rows that a resize then lays out. The cards become children of the grid, and their
 * geometry is set by hand with no layout object.
 */
#include "features/analyze/presentation/widgets/analyze_card_grid.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

AnalyzeCardGrid::AnalyzeCardGrid(int cellHeight, QList<QWidget *> children, QMargins inset, int minCellWidth, int gap,
                                 QWidget *parent)
    : QWidget(parent), _cellHeight(cellHeight), _cards(std::move(children)), _inset(inset),
      _minCellWidth(minCellWidth), _gap(gap)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Tells a parent layout to ask heightForWidth, since a narrower grid may need more rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget *card : std::as_const(_cards))
        card->setParent(this);
}

// The added gap makes up for the last column, which has none after it. With cells of 150 and a gap
// of 10, 300 gives 310 / 160 = 1 column and 310 gives 2. The step is at least 1, so the division
// is never by zero.
int AnalyzeCardGrid::columnsFor(int availableWidth, int minCellWidth, int gap)
{
    const int step = std::max(1, minCellWidth + gap);
    return std::clamp((availableWidth + gap) / step, 1, 4);
}

int AnalyzeCardGrid::columnsAt(int width) const
{
    return columnsFor(width - _inset.left() - _inset.right(), _minCellWidth, _gap);
}

int AnalyzeCardGrid::columns() const { return columnsAt(width()); }

int AnalyzeCardGrid::heightForWidth(int width) const
{
    // Without this return, zero rows would subtract one gap from the height.
    if (_cards.isEmpty())
        return _inset.top() + _inset.bottom();
    const int columns = columnsAt(width);
    // Rounds up, so 5 cards in 4 columns take (5 + 3) / 4 = 2 rows.
    const int rows = int((_cards.size() + columns - 1) / columns);
    return _inset.top() + rows * _cellHeight + (rows - 1) * _gap + _inset.bottom();
}

QSize AnalyzeCardGrid::sizeHint() const
{
    const int hintWidth = _inset.left() + _inset.right() + _minCellWidth;
    return {hintWidth, heightForWidth(width() > 0 ? width() : hintWidth)};
}

void AnalyzeCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void AnalyzeCardGrid::place()
{
    const int count = columns();
    const double available = width() - _inset.left() - _inset.right();
    const double cellWidth = (available - (count - 1) * _gap) / count;
    for (qsizetype i = 0; i < _cards.size(); ++i) {
        const int row = int(i / count);
        const int column = int(i % count);
        const double left = _inset.left() + column * (cellWidth + _gap);
        // Rounding both edges rather than the width keeps errors from adding up: 400 across three
        // columns with gaps of 10 and no inset gives widths 127, 126 and 127, ending exactly at
        // 400.
        const int x = int(std::lround(left));
        const int right = int(std::lround(left + cellWidth));
        _cards[i]->setGeometry(x, _inset.top() + row * (_cellHeight + _gap), std::max(0, right - x), _cellHeight);
    }
}

} // namespace lectorio
