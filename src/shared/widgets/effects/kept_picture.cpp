#include "shared/widgets/effects/kept_picture.h"

#include <QPainter>
#include <QWidget>

namespace lectorio {

void KeptPicture::draw(QPainter &painter, const QWidget &widget, const QString &key,
                       const std::function<void(QPainter &)> &paint)
{
    if (widget.size().isEmpty())
        return;
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = (QSizeF(widget.size()) * ratio).toSize();
    if (_key != key || _pixmap.size() != pixels || _pixmap.devicePixelRatio() != ratio) {
        _pixmap = QPixmap(pixels);
        _pixmap.setDevicePixelRatio(ratio);
        _pixmap.fill(Qt::transparent);
        QPainter into(&_pixmap);
        into.setFont(widget.font());
        paint(into);
        _key = key;
    }
    painter.drawPixmap(0, 0, _pixmap);
}

QString colourKey(std::initializer_list<QColor> colours)
{
    QString key;
    for (const QColor &colour : colours)
        key += QString::number(colour.rgba(), 16) + QLatin1Char(',');
    return key;
}

} // namespace lectorio
