/*
 * Places child widgets in rows by hand, without a QLayout. `arrange` is the one pass for both
 * measuring and placing: `heightForWidth` runs it with `apply` off, resizes and layout requests
 * run it with `apply` on, so the reported height and the placed rows agree.
 */
#include "features/library/presentation/widgets/library_tile_grid.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace lectorio {

LibraryTileGrid::LibraryTileGrid(Rule rule, QWidget *parent) : QWidget(parent), _rule(std::move(rule))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

LibraryTileGrid::Rule LibraryTileGrid::boundedTiles(int maxTileWidth, int maxTileHeight, int gap)
{
    // With a width limit of 200, a gap of 12 and a width of 640, 640 / 212 rounds up to 4 columns,
    // each 151 wide.
    return {.columnsFor = [maxTileWidth, gap](int width) {
                return std::max(1, int(std::ceil(double(width) / double(maxTileWidth + gap))));
            },
            .columnGap = gap,
            .rowGap = gap,
            .maxTileHeight = maxTileHeight};
}

LibraryTileGrid::Rule LibraryTileGrid::columns(std::function<int(int width)> columns, int columnGap, int rowGap)
{
    return {.columnsFor = std::move(columns), .columnGap = columnGap, .rowGap = rowGap};
}

void LibraryTileGrid::addTile(QWidget *tile)
{
    tile->setParent(this);
    _tiles.push_back(tile);
    // A child added to a parent already on screen stays hidden until shown.
    tile->show();
    updateGeometry();
}

// At least 1, whatever the rule returns: `arrange` divides by this and steps its row loop by it.
int LibraryTileGrid::columnCountAt(int width) const { return std::max(1, _rule.columnsFor(width)); }

int LibraryTileGrid::arrange(int width, bool apply) const
{
    if (_tiles.isEmpty() || width <= 0)
        return 0;
    const int columns = columnCountAt(width);
    // The fraction is kept for the left edges so rounding does not add up: 500 wide in 3 columns
    // with gap 12 gives 158.67, tiles 158 wide, at 0, 171 and 341.
    const double tileWidth = (width - (columns - 1) * _rule.columnGap) / double(columns);
    const int tileW = std::max(1, int(std::floor(tileWidth)));
    const QMargins bleed = _rule.bleed;
    const int bleedWidth = bleed.left() + bleed.right();
    const int bleedHeight = bleed.top() + bleed.bottom();
    int top = 0;
    for (qsizetype first = 0; first < _tiles.size(); first += columns) {
        // A row is as high as its tallest tile's content, within the limit; its tiles share that height.
        int rowHeight = 0;
        const qsizetype end = std::min<qsizetype>(first + columns, _tiles.size());
        for (qsizetype i = first; i < end; ++i) {
            QWidget *tile = _tiles.at(i);
            // The tile is measured with its bleed and the bleed is then taken off, so the row
            // height is that of the cell.
            const int natural = std::max(0, (tile->hasHeightForWidth() ? tile->heightForWidth(tileW + bleedWidth)
                                                                       : tile->sizeHint().height())
                                                - bleedHeight);
            rowHeight = std::max(rowHeight, _rule.maxTileHeight ? std::min(natural, *_rule.maxTileHeight) : natural);
        }
        if (apply)
            for (qsizetype i = first; i < end; ++i) {
                const int left = int(std::round((i - first) * (tileWidth + _rule.columnGap)));
                _tiles.at(i)->setGeometry(QRect(left, top, tileW, rowHeight).marginsAdded(bleed));
            }
        top += rowHeight + (end < _tiles.size() ? _rule.rowGap : 0);
    }
    return top + bleed.bottom();
}

int LibraryTileGrid::heightForWidth(int width) const { return arrange(width, false); }

QSize LibraryTileGrid::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 480;
    return {width, heightForWidth(width)};
}

bool LibraryTileGrid::event(QEvent *event)
{
    // With no QLayout, a tile's request arrives here. Rows are placed again at once, since the
    // grid's own size may stay the same and bring no resize.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange(width(), true);
        return true;
    }
    return QWidget::event(event);
}

void LibraryTileGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width(), true);
}

} // namespace lectorio
