/*
 * Fills rows greedily and gives each the height of its tallest item. arrange() does the breaking
 * both for measuring and for placing, so the height reported for a width fits the rows set at that
 * width. The layout owns its items: those not handed out by takeAt are deleted with it.
 */
#include "shared/widgets/layout/wrap_layout.h"

#include <QWidget>

#include <cmath>

namespace lectorio {

WrapLayout::WrapLayout(double spacing, double runSpacing, Qt::Alignment alignment, QWidget *parent)
    : QLayout(parent), _spacing(spacing), _runSpacing(runSpacing), _alignment(alignment)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout()
{
    // takeAt gives null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem *item) { _items.append(item); }

QLayoutItem *WrapLayout::takeAt(int index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    return _items.takeAt(index);
}

// A height of 0 will do, since only the width decides where rows break.
int WrapLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

int WrapLayout::rowCountAt(int width) const
{
    int rows = 0;
    arrange(QRect(0, 0, width, 0), false, &rows);
    return rows;
}

QSize WrapLayout::sizeHint() const
{
    // The preferred size is a single row with nothing wrapped: widths of 40 and 60 with a spacing
    // of 8 give 108. Fractions are rounded up so that the row still fits.
    double width = 0;
    int height = 0;
    for (const QLayoutItem *item : _items) {
        if (item->isEmpty())
            continue;
        if (width > 0)
            width += _spacing;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {int(std::ceil(width)) + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize WrapLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : _items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect &rect, bool apply, int *rows) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Placed {
        QLayoutItem *item;
        QSize size;
    };
    QList<QList<Placed>> lines;
    double lineWidth = 0;
    for (QLayoutItem *item : _items) {
        if (item->isEmpty())
            continue;
        // An item wider than the area is narrowed to it instead of running past the edge. The
        // floor of 1 keeps the bound positive when the margins use up the width.
        const QSize size = item->sizeHint().boundedTo(QSize(std::max(1, area.width()), QWIDGETSIZE_MAX));
        if (lines.isEmpty() || lineWidth + _spacing + size.width() > area.width()) {
            lines.append(QList<Placed>());
            // Starting one spacing below zero cancels the spacing added for a row's first item.
            // With a spacing of 8, widths of 40 and 60 take lineWidth from -8 to 40 to 108; in an
            // area 100 wide the second item starts a new row instead.
            lineWidth = -_spacing;
        }
        lineWidth += _spacing + size.width();
        lines.last().append(Placed{item, size});
    }
    double y = area.top();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<Placed> &line = lines[i];
        int lineHeight = 0;
        double used = 0;
        for (const Placed &p : line) {
            lineHeight = std::max(lineHeight, p.size.height());
            used += p.size.width();
        }
        used += _spacing * double(line.size() - 1);
        double x = area.left();
        // QRect::right() is left + width - 1, so 1 is added to reach the real edge.
        if (_alignment & Qt::AlignRight)
            x = area.right() + 1 - used;
        else if (_alignment & Qt::AlignHCenter)
            x = area.left() + (area.width() - used) / 2;
        if (apply) {
            for (const Placed &p : line) {
                // Items of a row share its height, centred across it.
                p.item->setGeometry(QRect(int(std::lround(x)), int(std::lround(y + (lineHeight - p.size.height()) / 2.0)),
                                          p.size.width(), p.size.height()));
                // x stays fractional and is rounded per item, so rounding errors do not add up
                // along the row.
                x += p.size.width() + _spacing;
            }
        }
        // Run spacing goes between rows but not after the last, so a layout without visible items
        // is as high as its margins.
        y += lineHeight + (i + 1 < lines.size() ? _runSpacing : 0);
    }
    if (rows)
        *rows = int(lines.size());
    return int(std::ceil(y - area.top())) + contentsMargins().top() + contentsMargins().bottom();
}

WrapLayout *flushWrap(QWidget *host, double spacing, double runSpacing, Qt::Alignment alignment)
{
    auto *layout = new WrapLayout(spacing, runSpacing, alignment, host);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace lectorio
