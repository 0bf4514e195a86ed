/*
 * Measures and paints the simple pieces that make up a card face, and stacks them into columns. A
 * column asks each piece for its size, adds up the heights and paints the pieces one below the
 * other. Its size() and paint() must step through the items in the same way, or what is placed
 * after measuring would not match what is drawn.
 */
#include "features/share_card/presentation/styles/share_card_piece.h"

#include <QColor>
#include <QPainter>

#include <algorithm>

namespace lectorio {

double shareCardFitScale(QSizeF size, QSizeF space)
{
    // Starting at 1 keeps small pieces from growing. A piece of 200 by 100 in a space of 100 by 80
    // gives 0.5 and 0.8, and the smaller wins. A side of zero is skipped to avoid dividing by it,
    // and a negative space counts as zero.
    double scale = 1.0;
    if (size.width() > 0 && space.width() < size.width())
        scale = std::min(scale, std::max(0.0, space.width()) / size.width());
    if (size.height() > 0 && space.height() < size.height())
        scale = std::min(scale, std::max(0.0, space.height()) / size.height());
    return scale;
}

void ShareCardRule::paint(QPainter &painter, QPointF topLeft) const
{
    // fromRgba() keeps the alpha, which the QColor constructor taking a QRgb would drop.
    painter.fillRect(QRectF(topLeft, _size), QColor::fromRgba(_argb));
}

void ShareCardDot::paint(QPainter &painter, QPointF topLeft) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(_argb));
    painter.drawEllipse(QRectF(topLeft, size()));
    painter.restore();
}

void ShareCardScaled::paint(QPainter &painter, QPointF topLeft) const
{
    painter.save();
    // Moving before scaling keeps topLeft itself unscaled.
    painter.translate(topLeft);
    painter.scale(_scale, _scale);
    _inner->paint(painter, QPointF());
    painter.restore();
}

ShareCardColumn &ShareCardColumn::add(ShareCardPiecePtr piece)
{
    // A null piece marks a gap in the list, so a null passed in here is left out.
    if (piece)
        _items.push_back({std::move(piece), 0});
    return *this;
}

ShareCardColumn &ShareCardColumn::gap(double height)
{
    _items.push_back({nullptr, height});
    return *this;
}

QSizeF ShareCardColumn::size() const
{
    double width = 0;
    double height = 0;
    for (const Item &item : _items) {
        if (!item.piece) {
            height += item.gap;
            continue;
        }
        const QSizeF size = item.piece->size();
        width = std::max(width, size.width());
        height += size.height();
    }
    // A fixed width holds even when a piece is wider. In a centred column of 100, a piece of 120
    // starts 10 to the left and overhangs both sides equally.
    return {_width >= 0 ? _width : width, height};
}

void ShareCardColumn::paint(QPainter &painter, QPointF topLeft) const
{
    const double width = size().width();
    double y = topLeft.y();
    for (const Item &item : _items) {
        if (!item.piece) {
            y += item.gap;
            continue;
        }
        const QSizeF size = item.piece->size();
        double x = topLeft.x();
        if (_align == Align::centre)
            x += (width - size.width()) / 2;
        else if (_align == Align::end)
            x += width - size.width();
        item.piece->paint(painter, QPointF(x, y));
        y += size.height();
    }
}

QStringList ShareCardColumn::texts() const
{
    QStringList all;
    for (const Item &item : _items)
        if (item.piece)
            all += item.piece->texts();
    return all;
}

} // namespace lectorio
