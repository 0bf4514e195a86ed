#include "shared/widgets/images/hero_picture.h"

#include "theme/app_colors.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace lectorio {

void paintHeroPicture(QPainter &painter, const QRectF &box, const QImage &picture)
{
    if (picture.isNull()) {
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, AppColors::primaryDark());
        fill.setColorAt(1, AppColors::primary());
        painter.fillRect(box, fill);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = std::max(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF drawn(picture.width() * scale, picture.height() * scale);
    painter.drawImage(QRectF(QPointF(box.left() + (box.width() - drawn.width()) / 2, box.top()), drawn), picture);
}

} // namespace lectorio
