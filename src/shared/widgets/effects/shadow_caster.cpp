#include "shared/widgets/effects/shadow_caster.h"

#include "shared/widgets/effects/ground_layer.h"
#include "shared/widgets/effects/painted_list_card.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>
#include <optional>

namespace lectorio {

namespace {

const QString kShadowGroundName = QStringLiteral("ShadowGround");

// Tells that a widget paints its own ground, and where.
class ShadowGround final : public QObject {
public:
    ShadowGround(QWidget &widget, ShadowCaster::GroundShape shape) : QObject(&widget), _shape(std::move(shape))
    {
        setObjectName(kShadowGroundName);
    }
    // None while the widget's ground lets what lies beneath show through.
    [[nodiscard]] std::optional<QPainterPath> shape() const { return _shape ? _shape() : QPainterPath(); }

private:
    ShadowCaster::GroundShape _shape;
};

const ShadowGround *groundOf(const QWidget &widget)
{
    for (QObject *child : widget.children())
        if (child->objectName() == kShadowGroundName)
            return static_cast<const ShadowGround *>(child);
    return nullptr;
}

bool isScrollViewport(const QWidget &widget)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(widget.parentWidget());
    return area && area->viewport() == &widget;
}

bool paintsOwnGround(const QWidget &widget)
{
    if (widget.autoFillBackground() || widget.testAttribute(Qt::WA_OpaquePaintEvent))
        return true;
    const ShadowGround *ground = groundOf(widget);
    return ground && ground->shape();
}

bool drawnThroughEffect(const QWidget &widget)
{
    return widget.graphicsEffect() && widget.graphicsEffect()->isEnabled();
}

QRectF reachOf(const CastShape &shape)
{
    return shape.transform.mapRect(shape.face.marginsAdded(shadowExtent(shape.shadows)));
}

} // namespace

ShadowCaster::ShadowCaster(QWidget &box, ShapeSource shapes, QMarginsF reach)
    : QObject(&box), _box(&box), _boxClass(box.metaObject()), _shapes(std::move(shapes)), _reach(reach)
{
    box.installEventFilter(this);
    follow();
}

ShadowCaster::~ShadowCaster()
{
    if (_host) {
        GroundLayer::of(*_host).remove(*this);
        // A box going from a host that stays leaves no shadow behind.
        _host->update(_covered);
    }
}

void ShadowCaster::markGround(QWidget &widget, GroundShape shape)
{
    if (!groundOf(widget))
        new ShadowGround(widget, std::move(shape));
}

// The box as the class that made the caster: while the box is destroyed, that
// class's members are gone and its shapes cannot be asked for.
bool ShadowCaster::boxWhole() const { return _box && _box->metaObject()->inherits(_boxClass); }

QList<CastShape> ShadowCaster::shapes() const
{
    return _shapes && boxWhole() ? _shapes() : QList<CastShape>();
}

QRectF ShadowCaster::reachInBox() const
{
    const QList<CastShape> shapes = this->shapes();
    QRectF reach;
    for (const CastShape &shape : shapes)
        reach |= _reach.isNull() ? reachOf(shape) : shape.face.marginsAdded(_reach);
    return reach;
}

QWidget *ShadowCaster::findHost() const
{
    // A hidden box casts nothing; nor is it asked for its shapes then, which
    // its decoration may read from an owner being torn down around it.
    if (!_box || !_box->isVisible())
        return nullptr;
    const QRectF reach = reachInBox();
    if (reach.isEmpty())
        return nullptr;
    QWidget *below = _box;
    for (QWidget *up = _box->parentWidget(); up; below = up, up = up->parentWidget()) {
        // A viewport is painted by its scroll area: its content is the last place.
        if (isScrollViewport(*up))
            return below;
        if (paintsOwnGround(*up) || drawnThroughEffect(*up) || up->isWindow())
            return up;
        if (QRectF(up->rect()).contains(reach.translated(_box->mapTo(up, QPointF(0, 0)))))
            return up;
    }
    return below;
}

QRect ShadowCaster::coveredIn(const QWidget &host) const
{
    const QList<CastShape> shapes = this->shapes();
    QRectF covered;
    for (const CastShape &shape : shapes)
        covered |= reachOf(shape);
    if (covered.isEmpty())
        return {};
    const QPointF at = &host == _box ? QPointF() : _box->mapTo(&host, QPointF(0, 0));
    return covered.translated(at).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void ShadowCaster::watchChain(QWidget *host)
{
    for (const QPointer<QObject> &watched : std::as_const(_watched))
        if (watched) {
            watched->removeEventFilter(this);
            disconnect(watched, nullptr, this, nullptr);
        }
    _watched.clear();
    if (!_box || !host || host == _box)
        return;
    // Each widget between the box and its host moves the shadows with it, and
    // one drawn through an effect takes them in while its effect is on.
    for (QWidget *up = _box->parentWidget(); up && up != host; up = up->parentWidget()) {
        up->installEventFilter(this);
        _watched.append(up);
        if (QGraphicsEffect *effect = up->graphicsEffect()) {
            connect(effect, &QGraphicsEffect::enabledChanged, this, &ShadowCaster::follow);
            _watched.append(effect);
        }
    }
    if (QGraphicsEffect *effect = host->graphicsEffect()) {
        connect(effect, &QGraphicsEffect::enabledChanged, this, &ShadowCaster::follow);
        _watched.append(effect);
    }
}

void ShadowCaster::follow()
{
    QWidget *host = findHost();
    const QRect covered = host ? coveredIn(*host) : QRect();
    if (host == _host && covered == _covered)
        return;
    if (_host)
        _host->update(_covered);
    if (host != _host) {
        if (_host)
            GroundLayer::of(*_host).remove(*this);
        if (host)
            GroundLayer::of(*host).add(*this, host == _box ? GroundLayer::Pass::beneathOwnPaint : GroundLayer::Pass::shadows,
                                       [this](QPainter &painter, const QRegion &region) { paintOnHost(painter, region); });
        watchChain(host);
    }
    _host = host;
    _covered = covered;
    if (_host)
        _host->update(_covered);
}

void ShadowCaster::refresh()
{
    const QRect before = _host ? _covered : QRect();
    QWidget *was = _host;
    follow();
    // The shadows may have changed within the same cover.
    if (_host && _host == was)
        _host->update(before | _covered);
}

bool ShadowCaster::eventFilter(QObject *watched, QEvent *event)
{
    if (!boxWhole())
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        follow();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // What Qt repaints for a box shown or hidden is its own rectangle.
        if (_host)
            _host->update(_covered);
        follow();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ShadowCaster::paintOnHost(QPainter &painter, const QRegion &region) const
{
    if (!_box || !_host || !region.intersects(_covered))
        return;
    if (_box != _host && !_box->isVisibleTo(_host))
        return;
    // A box clipped away by a widget between it and its host casts nothing.
    QRect seen = _box->rect();
    QPoint offset;
    for (QWidget *up = _box; up != _host && up->parentWidget(); up = up->parentWidget()) {
        offset += up->pos();
        seen = seen.translated(up->pos()).intersected(up->parentWidget()->rect());
        if (seen.isEmpty())
            return;
    }
    if (const ShadowGround *ground = groundOf(*_host))
        if (const std::optional<QPainterPath> shape = ground->shape(); shape && !shape->isEmpty())
            painter.setClipPath(*shape, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.translate(offset);
    for (const CastShape &shape : shapes())
        paintCastShadows(painter, shape);
    painter.restore();
}

void paintCastShadows(QPainter &painter, const CastShape &shape)
{
    if (shape.shadows.isEmpty() || shape.opacity <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(shape.transform, true);
    painter.setOpacity(painter.opacity() * std::min(1.0, shape.opacity));
    filterPicturesOffPixelGrid(painter);
    if (shape.sparesFace)
        paintBoxShadowsUnder(painter, shape.face, shape.radii, shape.shadows);
    else
        paintBoxShadows(painter, shape.face, shape.radii, shape.shadows);
    painter.restore();
}

} // namespace lectorio
