/*
 * Turns the drawer's curved value into a page pose, and paints a grabbed page image in that pose.
 * drawerPageFrame derives each number from t alone or t and the size, and paintDrawerPage adds the
 * transform to what the painter already has.
 */
#include "shared/widgets/shell/drawer_page_frame.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {

namespace {
constexpr double kPerspective = 0.001;
}

DrawerPageFrame drawerPageFrame(double t, const QSizeF &size)
{
    DrawerPageFrame frame;
    frame.slide = 0.75 * t;
    frame.scale = 1.0 - 0.18 * t;
    frame.angle = 0.8 * frame.slide;
    frame.radius = 20 * frame.slide;
    frame.panelX = (t - 1.0) * size.width();
    // Perspective × translate × scale × turn about Y, applied about the
    // left-centre point; the far (right) side recedes.
    const double s = frame.scale;
    const double c = std::cos(frame.angle);
    const double sn = std::sin(frame.angle);
    // With a width of 400 and t at 1, the left edge lands at x 300 undivided, while the right edge
    // is divided by about 1.185 and so looks smaller.
    const QTransform projected(s * c, 0, kPerspective * s * sn, 0, s, 0, frame.slide * size.width(), 0, 1);
    const double half = size.height() / 2;
    frame.transform = QTransform::fromTranslate(0, -half) * projected * QTransform::fromTranslate(0, half);
    return frame;
}

void paintDrawerPage(QPainter &painter, const QPixmap &page, const DrawerPageFrame &frame)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the clip, so that the rounded corners turn with the page.
    painter.setTransform(frame.transform, true);
    const QRectF bounds(QPointF(0, 0), page.deviceIndependentSize());
    if (frame.radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(bounds, frame.radius, frame.radius);
        painter.setClipPath(clip, Qt::IntersectClip);
    }
    painter.drawPixmap(bounds, page, QRectF(page.rect()));
    painter.restore();
}

} // namespace lectorio
