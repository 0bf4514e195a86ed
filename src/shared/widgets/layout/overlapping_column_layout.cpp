/*
 * Runs measuring and placing through one routine, arrange, so the height the layout reports
 * matches the positions it gives. heightForWidth calls it to measure only, setGeometry to place
 * the items too. The layout owns its items until takeAt hands one over.
 */
#include "shared/widgets/layout/overlapping_column_layout.h"

#include <QWidget>

#include <algorithm>

namespace lectorio {

OverlappingColumnLayout::OverlappingColumnLayout(int overlap, QWidget *parent) : QLayout(parent), _overlap(overlap)
{
    setContentsMargins(0, 0, 0, 0);
}

// QLayout does not delete the items of a subclass; takeAt returns null once none are left, which
// ends the loop.
OverlappingColumnLayout::~OverlappingColumnLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void OverlappingColumnLayout::addItem(QLayoutItem *item) { _items.append(item); }

QLayoutItem *OverlappingColumnLayout::takeAt(int index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    return _items.takeAt(index);
}

int OverlappingColumnLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize OverlappingColumnLayout::sizeHint() const
{
    int width = 0;
    for (const QLayoutItem *item : _items)
        if (!item->isEmpty())
            width = std::max(width, item->sizeHint().width());
    const QMargins m = contentsMargins();
    // The margins are added before asking for the height, because arrange takes them off again.
    return {width + m.left() + m.right(), heightForWidth(width + m.left() + m.right())};
}

QSize OverlappingColumnLayout::minimumSize() const
{
    int width = 0;
    for (const QLayoutItem *item : _items)
        if (!item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), 0};
}

void OverlappingColumnLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int OverlappingColumnLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.top();
    int bottom = area.top();
    for (QLayoutItem *item : _items) {
        // Hidden items take no height and cause no overlap.
        if (item->isEmpty())
            continue;
        const int height = item->hasHeightForWidth() ? item->heightForWidth(area.width()) : item->sizeHint().height();
        if (apply)
            item->setGeometry(QRect(area.left(), y, area.width(), height));
        bottom = y + height;
        // Only the next item's start is pulled up, never the bottom: items 100 and 80 px high with
        // an overlap of 20 start at 0 and 80 and end at 160.
        y = bottom - _overlap;
    }
    const QMargins m = contentsMargins();
    return bottom - area.top() + m.top() + m.bottom();
}

} // namespace lectorio
