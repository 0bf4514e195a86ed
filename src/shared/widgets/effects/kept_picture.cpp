/*
 * Keeps whole painted pictures of widgets so that repeated paints only copy a pixmap. KeptPicture
 * holds one and repaints it when key, pixel size or ratio differ, while drawSharedPicture() looks
 * pictures up in the caller's cache, so widgets of the same size, ratio and key share one. Both
 * rely on the key naming everything else the painting depends on, and colourKey() turns colours
 * into such text.
 */
#include "shared/widgets/effects/kept_picture.h"

#include <QPainter>
#include <QWidget>

#include <memory>

namespace lectorio {

namespace {

// The widget's painting over nothing, at its size and pixel ratio.
QPixmap paintedPicture(const QWidget &widget, const std::function<void(QPainter &)> &paint)
{
    const qreal ratio = widget.devicePixelRatioF();
    QPixmap picture((QSizeF(widget.size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter into(&picture);
        into.setFont(widget.font());
        paint(into);
    }
    return picture;
}

} // namespace

void KeptPicture::draw(QPainter &painter, const QWidget &widget, const QString &key,
                       const std::function<void(QPainter &)> &paint)
{
    if (widget.size().isEmpty())
        return;
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = (QSizeF(widget.size()) * ratio).toSize();
    if (_key != key || _pixmap.size() != pixels || _pixmap.devicePixelRatio() != ratio) {
        _pixmap = paintedPicture(widget, paint);
        _key = key;
    }
    painter.drawPixmap(0, 0, _pixmap);
}

void drawSharedPicture(QPainter &painter, const QWidget &widget, QCache<QString, QPixmap> &cache, const QString &key,
                       const std::function<void(QPainter &)> &paint)
{
    if (widget.size().isEmpty())
        return;
    const qreal ratio = widget.devicePixelRatioF();
    const QString sized = key + QStringLiteral("|%1x%2|%3").arg(widget.width()).arg(widget.height()).arg(ratio);
    if (const QPixmap *kept = cache.object(sized)) {
        painter.drawPixmap(0, 0, *kept);
        return;
    }
    auto picture = std::make_unique<QPixmap>(paintedPicture(widget, paint));
    // Drawn before it is inserted, since the cache takes ownership and deletes at once a picture
    // that costs more than its limit.
    painter.drawPixmap(0, 0, *picture);
    // The cost counts 4 bytes a device pixel: 200 by 100 at ratio 2 costs 320000.
    const qsizetype bytes = qsizetype(picture->width()) * picture->height() * 4;
    cache.insert(sized, picture.release(), bytes);
}

QString colourKey(std::initializer_list<QColor> colours)
{
    QString key;
    // Alpha is part of the key: opaque red adds ffff0000 and a comma.
    for (const QColor &colour : colours)
        key += QString::number(colour.rgba(), 16) + QLatin1Char(',');
    return key;
}

} // namespace lectorio
