/*
 * Turns the drawn shapes of chosen children into one cached shadow image and paints it behind
 * them. Adding a child, resizing and showing the pane each queue a rebuild, which runs later from
 * the event loop. The rebuild renders the children into a silhouette, blurs two copies of it and
 * lays them over each other in the cached image. Painting then only copies that image.
 */
#include "features/onboarding/presentation/widgets/photo_text_shadow.h"

#include "shared/widgets/effects/box_shadow.h"

#include <QPainter>

namespace lectorio {

namespace {

// Black at 230/255 with blur 9, and at 179/255 one down with blur 3.
constexpr double kWideBlur = 9;
constexpr double kWideAlpha = 230.0 / 255;
constexpr double kNearBlur = 3;
constexpr double kNearAlpha = 179.0 / 255;

} // namespace

PhotoTextShadowPane::PhotoTextShadowPane(QWidget *parent) : QWidget(parent) {}

void PhotoTextShadowPane::addShadowed(QWidget *child)
{
    _shadowed.append(child);
    queueRebuild();
}

void PhotoTextShadowPane::paintEvent(QPaintEvent *)
{
    if (_shadow.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), _shadow);
}

void PhotoTextShadowPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    queueRebuild();
}

void PhotoTextShadowPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    queueRebuild();
}

void PhotoTextShadowPane::queueRebuild()
{
    // After the layout has placed the children, and once for a run of resizes.
    if (_queued)
        return;
    // Stays set until the queued call runs, so ten resizes in a row lead to one rebuild.
    _queued = true;
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void PhotoTextShadowPane::rebuild()
{
    // Cleared before the early return below, as otherwise a rebuild skipped while hidden would
    // block later requests. Showing the pane queues a new one.
    _queued = false;
    if (!isVisible() || width() <= 0 || height() <= 0)
        return;
    // The images are made in device pixels: a 300 × 200 pane at ratio 2 gets 600 × 400, and the
    // blur is scaled alike.
    const double ratio = devicePixelRatioF();
    QImage shape(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(ratio);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        for (const QPointer<QWidget> &child : _shadowed)
            if (child && child->isVisible())
                child->render(&painter, child->mapTo(this, QPoint(0, 0)), QRegion(), QWidget::DrawChildren);
        // SourceIn keeps the alpha already drawn and replaces the colour, so coloured icons and
        // texts become a black silhouette. The block ends this painter before the image is copied.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), Qt::black);
    }
    QImage wide = shape;
    blurImage(wide, blurSigma(kWideBlur) * ratio);
    QImage near = shape;
    blurImage(near, blurSigma(kNearBlur) * ratio);
    _shadow = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    _shadow.setDevicePixelRatio(ratio);
    _shadow.fill(Qt::transparent);
    QPainter painter(&_shadow);
    painter.setOpacity(kWideAlpha);
    painter.drawImage(QPointF(0, 0), wide);
    painter.setOpacity(kNearAlpha);
    painter.drawImage(QPointF(0, 1), near);
    painter.end();
    update();
}

} // namespace lectorio
