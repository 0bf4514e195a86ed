/*
 * Places its cells in equal columns, with each cell's height derived from its width by a fixed
 * aspect ratio. The same width formula feeds both the height reported to the parent layout and the
 * placement on resize, so the two agree.
 */
#include "features/study/presentation/widgets/aspect_cell_grid.h"

#include "shared/widgets/layout/height_for_width.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

AspectCellGrid::AspectCellGrid(Shape shape, QList<QWidget *> cells, QWidget *parent)
    : QWidget(parent), _shape(shape), _cells(std::move(cells))
{
    // At least one column, as the count is a divisor below.
    _shape.columns = std::max(1, _shape.columns);
    for (QWidget *cell : std::as_const(_cells)) {
        cell->setParent(this);
        // Lifts the cells' own size limits, which would otherwise override the geometry set in
        // placeCells().
        cell->setMinimumSize(0, 0);
        cell->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    placeCells();
}

double AspectCellGrid::cellWidth(int width) const
{
    // Two columns with a gap of 10 in 320 give (320 - 10) / 2 = 155; gaps wider than the grid give
    // 0.
    return std::max(0.0, (width - _shape.columnGap * (_shape.columns - 1)) / _shape.columns);
}

// Rounds up: 5 cells in 2 columns take 3 rows.
int AspectCellGrid::rowCount() const { return int((_cells.size() + _shape.columns - 1) / _shape.columns); }

int AspectCellGrid::heightForWidth(int width) const
{
    const int rows = rowCount();
    if (rows == 0)
        return 0;
    const double cellHeight = cellWidth(width) / _shape.aspect;
    return int(std::ceil(rows * cellHeight + (rows - 1) * _shape.rowGap));
}

// Uses the current width, so the result changes after a resize.
int AspectCellGrid::heightOfRows(int rows) const
{
    rows = std::clamp(rows, 0, rowCount());
    if (rows == 0)
        return 0;
    const double cellHeight = cellWidth(width()) / _shape.aspect;
    return int(std::ceil(rows * cellHeight + (rows - 1) * _shape.rowGap));
}

QSize AspectCellGrid::sizeHint() const
{
    const int width = std::max(this->width(), 320);
    return {width, heightForWidth(width)};
}

void AspectCellGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCells();
}

void AspectCellGrid::placeCells()
{
    const double cellW = cellWidth(width());
    const double cellH = cellW / _shape.aspect;
    for (qsizetype i = 0; i < _cells.size(); ++i) {
        const auto row = int(i / _shape.columns);
        const auto column = int(i % _shape.columns);
        const double x = column * (cellW + _shape.columnGap);
        const double y = row * (cellH + _shape.rowGap);
        _cells[i]->setGeometry(QRectF(x, y, cellW, cellH).toRect());
    }
}

} // namespace lectorio
