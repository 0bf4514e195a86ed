#include "shared/widgets/effects/surface_effect.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace lectorio {

SurfaceEffect::SurfaceEffect(QObject *parent) : QGraphicsEffect(parent) {}

void SurfaceEffect::setShadowSource(ShadowSource source)
{
    _source = std::move(source);
    refresh();
}

void SurfaceEffect::setShadows(const QList<BoxShadow> &shadows)
{
    if (!_source && shadows == _shadows)
        return;
    _source = {};
    _shadows = shadows;
    refresh();
}

void SurfaceEffect::setCornerRadii(const CornerRadii &radii)
{
    if (radii == _radii)
        return;
    _radii = radii;
    update();
}

void SurfaceEffect::setTranslation(const QPointF &translation)
{
    if (translation == _translation)
        return;
    _translation = translation;
    refresh();
}

void SurfaceEffect::setScale(double scale, const QPointF &anchor)
{
    if (scale == _scale && anchor == _anchor)
        return;
    _scale = scale;
    _anchor = anchor;
    refresh();
}

void SurfaceEffect::setOpacity(double opacity)
{
    if (opacity == _opacity)
        return;
    _opacity = opacity;
    update();
}

void SurfaceEffect::refresh()
{
    updateBoundingRect();
    update();
}

QList<BoxShadow> SurfaceEffect::shadows() const { return _source ? _source() : _shadows; }

QTransform SurfaceEffect::transformFor(const QRectF &source) const
{
    const QPointF anchor(source.left() + source.width() * _anchor.x(), source.top() + source.height() * _anchor.y());
    QTransform transform;
    transform.translate(_translation.x(), _translation.y());
    transform.translate(anchor.x(), anchor.y());
    transform.scale(_scale, _scale);
    transform.translate(-anchor.x(), -anchor.y());
    return transform;
}

QRectF SurfaceEffect::boundingRectFor(const QRectF &rect) const
{
    const QRectF withShadows = rect.marginsAdded(shadowExtent(shadows()));
    // Room for an overshooting bounce as well as for the scale now shown.
    const QRectF moved = transformFor(rect).mapRect(withShadows);
    return moved.united(withShadows).adjusted(-2, -2, 2, 2);
}

QWidget *SurfaceEffect::sourceWidget() const
{
    auto *widget = qobject_cast<QWidget *>(parent());
    return widget && widget->graphicsEffect() == this ? widget : nullptr;
}

void SurfaceEffect::sourceChanged(ChangeFlags flags)
{
    _picture = QPixmap();
    auto *widget = qobject_cast<QWidget *>(parent());
    if (!widget)
        return;
    if (flags & SourceDetached)
        widget->removeEventFilter(this);
    if (flags & SourceAttached)
        widget->installEventFilter(this);
}

bool SurfaceEffect::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Shown again, the widget may have changed unseen while it was hidden;
    // its palette, font, style or screen changes what it paints.
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ScreenChangeInternal:
        _picture = QPixmap();
        break;
    default:
        break;
    }
    return QGraphicsEffect::eventFilter(watched, event);
}

// Qt keeps a copy of each picture it gives and drops it whenever the widget
// or anything inside it is updated, repainted, resized, moved, shown or
// hidden, or a descendant's own effect changes; the picture is then ours
// alone. Hidden, a widget changes without telling, so only a visible one
// in a window keeps its picture.
bool SurfaceEffect::keptPictureHolds(const QWidget &widget, const QPainter &painter) const
{
    return !_picture.isNull() && !_picture.isDetached() && _pictureSize == widget.size() && widget.isVisible()
        && widget.backingStore() && painter.device()
        && _picture.devicePixelRatio() == painter.device()->devicePixelRatio();
}

QPixmap SurfaceEffect::picture(const QPainter &painter)
{
    const QWidget *widget = sourceWidget();
    if (widget && keptPictureHolds(*widget, painter))
        return _picture;
    _picture = QPixmap();
    QPoint offset;
    QPixmap fresh = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    _pictureOffset = offset;
    if (widget && widget->isVisible()) {
        _picture = fresh;
        _pictureSize = widget->size();
    }
    return fresh;
}

void SurfaceEffect::draw(QPainter *painter)
{
    const QList<BoxShadow> current = shadows();
    if (_opacity <= 0.0)
        return;
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    // From the source's picture: Qt's own in-place drawing of a widget source,
    // and a render of the widget onto this painter, misplace or clip it inside
    // a grab or a render.
    const QPixmap pixmap = picture(*painter);
    if (pixmap.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * std::clamp(_opacity, 0.0, 1.0));
    painter->setTransform(transformFor(source), true);
    paintBoxShadows(*painter, source, _radii, current);
    painter->drawPixmap(_pictureOffset, pixmap);
    painter->restore();
}

} // namespace lectorio
