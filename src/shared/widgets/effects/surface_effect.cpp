#include "shared/widgets/effects/surface_effect.h"

#include "shared/widgets/effects/painted_list_card.h"
#include "shared/widgets/effects/widget_tree_changes.h"

#include <QBackingStore>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace lectorio {

SurfaceEffect::SurfaceEffect(QObject *parent) : QGraphicsEffect(parent) { followRest(); }

// At rest (no shadows, not moved, scaled or faded) the widget draws straight
// to the screen: drawn through the effect it would be rendered offscreen at
// every paint, and the shadows of cards inside it would stop at its edges.
void SurfaceEffect::followRest()
{
    // Loops inside the widget draw straight into the window only while it is drawn unchanged.
    WidgetTreeChanges::note();
    const bool atRest = !_source && _shadows.isEmpty() && _translation.isNull() && _scale == 1.0 && _opacity >= 1.0;
    if (atRest != isEnabled())
        return;
    setEnabled(!atRest);
    if (atRest)
        repaintOpaqueDescendants();
}

// While the effect drew the widget, its opaque descendants (a dialog's
// panel) were painted only into the effect's picture; when it goes off Qt
// repaints the widget but leaves out what they cover, which would stay as
// the screen was until something else repainted them.
void SurfaceEffect::repaintOpaqueDescendants()
{
    auto *widget = qobject_cast<QWidget *>(parent());
    if (!widget)
        return;
    widget->update();
    for (QWidget *descendant : widget->findChildren<QWidget *>())
        if (descendant->autoFillBackground() || descendant->testAttribute(Qt::WA_OpaquePaintEvent))
            descendant->update();
}

void SurfaceEffect::setShadowSource(ShadowSource source)
{
    _source = std::move(source);
    followRest();
    refresh();
}

void SurfaceEffect::setShadows(const QList<BoxShadow> &shadows)
{
    if (!_source && shadows == _shadows)
        return;
    _source = {};
    _shadows = shadows;
    followRest();
    refresh();
}

void SurfaceEffect::setCornerRadii(const CornerRadii &radii)
{
    if (radii == _radii)
        return;
    _radii = radii;
    update();
}

void SurfaceEffect::setShadowInsets(const QMarginsF &insets)
{
    if (insets == _shadowInsets)
        return;
    _shadowInsets = insets;
    update();
}

void SurfaceEffect::setTranslation(const QPointF &translation)
{
    if (translation == _translation)
        return;
    _translation = translation;
    followRest();
    refresh();
}

void SurfaceEffect::setScale(double scale, const QPointF &anchor)
{
    if (scale == _scale && anchor == _anchor)
        return;
    _scale = scale;
    _anchor = anchor;
    followRest();
    refresh();
}

void SurfaceEffect::setOpacity(double opacity)
{
    if (opacity == _opacity)
        return;
    _opacity = opacity;
    followRest();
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

bool SurfaceEffect::drawsItUnchanged() const { return _scale == 1.0 && _translation.isNull() && _opacity >= 1.0; }

// Only shadowing: the widget draws straight over its shadows, so a motion
// inside it repaints just what it changes instead of rendering the whole
// widget into a picture again each frame.
bool SurfaceEffect::drawsInPlace() const
{
    if (!drawsItUnchanged())
        return false;
    const auto *widget = qobject_cast<const QWidget *>(parent());
    if (!widget)
        return false;
    // Qt leaves a nested effect out of a widget drawn in place.
    const QList<QWidget *> inside = widget->findChildren<QWidget *>();
    return std::none_of(inside.cbegin(), inside.cend(), [](const QWidget *child) {
        return child->graphicsEffect() && child->graphicsEffect()->isEnabled();
    });
}

// In place only when painting the window itself.
bool SurfaceEffect::_drawsInPlace(const QPainter &painter) const
{
    const auto *widget = qobject_cast<const QWidget *>(parent());
    QBackingStore *store = widget ? widget->window()->backingStore() : nullptr;
    return store && painter.device() == store->paintDevice() && drawsInPlace();
}

void SurfaceEffect::draw(QPainter *painter)
{
    const QList<BoxShadow> current = shadows();
    if (_opacity <= 0.0)
        return;
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const QRectF face = source.marginsRemoved(_shadowInsets);
    if (_drawsInPlace(*painter)) {
        paintBoxShadows(*painter, face, _radii, current);
        drawSource(painter);
        return;
    }
    // From the source's picture: Qt's own in-place drawing of a widget source,
    // and a render of the widget onto this painter, misplace or clip it inside
    // a grab or a render.
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    painter->save();
    painter->setOpacity(painter->opacity() * std::clamp(_opacity, 0.0, 1.0));
    painter->setTransform(transformFor(source), true);
    filterPicturesOffPixelGrid(*painter);
    paintBoxShadows(*painter, face, _radii, current);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace lectorio
