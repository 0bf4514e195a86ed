/*
 * Turns mouse events anywhere on a card into a press look and a tap. An event filter on the
 * surface and its content queues each left-button event to the press state, which starts and stops
 * the two timers and reports changes. followState answers a change by animating the scale and
 * having the builder make the content again, and the scale reaches the screen through a graphics
 * effect on that content. Inner content that claims a press does so before the queued event
 * arrives.
 */
#include "shared/widgets/controls/press_surface.h"

#include "platform/motion_preference.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QChildEvent>
#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace lectorio {

// Draws the content as it is at rest, or, scaled, a picture of it taken
// when the scaling began.
class PressScaleEffect final : public QGraphicsEffect {
public:
    explicit PressScaleEffect(QObject *parent) : QGraphicsEffect(parent) {}

    void setScale(double scale)
    {
        if (scale == _scale)
            return;
        _scale = scale;
        // Dropping the picture at rest makes the next press take a fresh one of the content as it
        // then looks.
        if (scale == 1.0)
            _cache = QPixmap();
        update();
    }

protected:
    void draw(QPainter *painter) override
    {
        if (_scale == 1.0) {
            drawSource(painter);
            return;
        }
        // Taken once per scaling, so the animation's frames redraw a picture instead of the whole
        // content.
        if (_cache.isNull())
            _cache = sourcePixmap(Qt::LogicalCoordinates, &_offset, QGraphicsEffect::NoPad);
        const QRectF box = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
        const QPointF centre = box.center();
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Scales about the middle: at 0.98 a card 300 wide draws in by 3 on each side.
        painter->translate(centre);
        painter->scale(_scale, _scale);
        painter->translate(-centre);
        painter->drawPixmap(_offset, _cache);
        painter->restore();
    }

private:
    double _scale = 1.0;
    QPixmap _cache;
    QPoint _offset;
};

namespace {

constexpr int kMousePointer = 0;

} // namespace

CommentaryCardTapOwner::CommentaryCardTapOwner(QWidget *child, CommentaryCardTapClaim claim)
    : QObject(child), _claim(std::move(claim))
{
    child->installEventFilter(this);
}

// Returns the child itself, so the call can wrap an expression. The owner is the child's QObject
// child and is deleted with it.
QWidget *CommentaryCardTapOwner::wrap(QWidget *child, const CommentaryCardTapClaim &claim)
{
    if (child && claim)
        new CommentaryCardTapOwner(child, claim);
    return child;
}

bool CommentaryCardTapOwner::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        _claim();
    // The press goes on to the child, which still handles its own tap.
    return false;
}

// `_state` is declared before the timers, so its hooks must not run until the initialiser list is
// done.
PressSurface::PressSurface(Builder builder, std::function<void()> onTap, bool hoverable, QWidget *parent)
    : QWidget(parent), _builder(std::move(builder)), _onTap(std::move(onTap)), _hoverable(hoverable),
      _state({.start = [this](PressSurfaceState::Timer timer,
                              int ms) { (timer == PressSurfaceState::Timer::press ? _pressTimer : _releaseTimer).start(ms); },
              .cancel = [this](PressSurfaceState::Timer timer) {
                  (timer == PressSurfaceState::Timer::press ? _pressTimer : _releaseTimer).stop();
              },
              .changed = [this] { followState(); }}),
      _scale(new AnimationController(std::chrono::milliseconds(0), this, AnimationController::Bounds::unbounded))
{
    _pressTimer.setSingleShot(true);
    _releaseTimer.setSingleShot(true);
    connect(&_pressTimer, &QTimer::timeout, this, [this] { _state.fired(PressSurfaceState::Timer::press); });
    connect(&_releaseTimer, &QTimer::timeout, this, [this] { _state.fired(PressSurfaceState::Timer::release); });
    _scale->setValue(1.0);
    connect(_scale, &AnimationController::valueChanged, this, [this](double value) {
        if (_effect)
            _effect->setScale(value);
    });
    if (_hoverable)
        setCursor(Qt::PointingHandCursor);
    watch(this);
    rebuild();
}

std::chrono::milliseconds PressSurface::motion(std::chrono::milliseconds duration) { return motionDuration(duration); }

double PressSurface::scale() const { return _scale->value(); }

void PressSurface::setTapEnabled(bool enabled)
{
    if (enabled == _tapEnabled)
        return;
    _tapEnabled = enabled;
    setCursor(enabled && _hoverable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!enabled) {
        // Ends a press under way, so its release cannot count as a tap after disabling.
        _state.cancel();
        _state.hover(false, _hoverable);
    } else if (underMouse()) {
        // The pointer is already inside, so no enter event will come to set the hover.
        _state.hover(true, _hoverable);
    }
}

// Runs the builder for the current look and installs what it returns. The claim callback holds a
// guarded pointer, since a copy of it may outlive the surface.
void PressSurface::rebuild()
{
    QWidget *next = _builder(_state.pressed(), _state.hovered(), [self = QPointer<PressSurface>(this)] {
        if (self)
            self->_state.claim();
    });
    // Recorded even when the content is kept, or followState would see the same difference again
    // at the next change.
    _shownPressed = _state.pressed();
    _shownHovered = _state.hovered();
    if (next && next == _content)
        return;
    // Deleted later, because a claim can lead here while the old content is still handling its
    // event. Its effect goes with it, hence the reset below.
    if (_content)
        _content->deleteLater();
    _content = next;
    _effect = nullptr;
    if (!_content)
        return;
    _content->setParent(this);
    _content->setGeometry(rect());
    _effect = new PressScaleEffect(_content);
    // Content swapped in the middle of the animation starts at the current scale instead of
    // jumping to full size.
    _effect->setScale(_scale->value());
    _content->setGraphicsEffect(_effect);
    watch(_content);
    _content->show();
    updateGeometry();
}

// Installs the filter on the object and all widgets below it. Repeating this for a watched object
// is harmless, as Qt keeps a filter only once per object.
void PressSurface::watch(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watch(child);
}

void PressSurface::followState()
{
    // Must come before rebuild, which overwrites the shown flags compared here. A mere hover
    // change leaves the scale alone.
    if (_state.pressed() != _shownPressed) {
        const double target = _state.pressed() ? kPressedScale : 1.0;
        _scale->animateTo(target, motion(kScaleDuration), easeOutCurve());
    }
    if (_state.pressed() != _shownPressed || _state.hovered() != _shownHovered)
        rebuild();
}

bool PressSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // Widgets added later inside the content are watched as well. The surface's own new child
        // is left to rebuild, which watches it after setting it up.
        if (child->isWidgetType() && watched != this)
            watch(child);
        return false;
    }
    const QEvent::Type type = event->type();
    if (!_tapEnabled || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A press that a label ignores comes again from its parent with the same time and type; only
    // the first sighting passes.
    if (mouse->timestamp() == _lastEventTime && type == _lastEventType)
        return false;
    _lastEventTime = mouse->timestamp();
    _lastEventType = type;
    // Each receiver has its own local coordinates, so the position is mapped to the surface's to
    // make moves comparable with the press.
    const QPointF at = mapFromGlobal(mouse->globalPosition());
    // A move event names no button of its own, so the held buttons are checked instead.
    const bool primary = mouse->button() == Qt::LeftButton || (type == QEvent::MouseMove && mouse->buttons() & Qt::LeftButton);
    if (!primary)
        return false;
    // After the event has reached its receiver, so a claim made there comes first.
    QMetaObject::invokeMethod(
        this,
        [this, type, at] {
            if (type == QEvent::MouseButtonPress)
                _state.down(kMousePointer, at);
            else if (type == QEvent::MouseMove)
                _state.move(kMousePointer, at);
            else if (_state.up(kMousePointer) && _onTap)
                _onTap();
        },
        Qt::QueuedConnection);
    return false;
}

void PressSurface::resizeEvent(QResizeEvent *event)
{
    // There is no layout, so the content is fitted by hand.
    if (_content)
        _content->setGeometry(rect());
    QWidget::resizeEvent(event);
}

// Empty parts of the surface take the press too, so its release comes back here.
void PressSurface::mousePressEvent(QMouseEvent *event) { event->accept(); }

void PressSurface::enterEvent(QEnterEvent *event)
{
    _state.hover(_tapEnabled, _hoverable);
    QWidget::enterEvent(event);
}

void PressSurface::leaveEvent(QEvent *event)
{
    _state.hover(false, _hoverable);
    QWidget::leaveEvent(event);
}

QSize PressSurface::sizeHint() const { return _content ? _content->sizeHint() : QSize(); }

bool PressSurface::hasHeightForWidth() const { return _content && _content->hasHeightForWidth(); }

int PressSurface::heightForWidth(int width) const { return _content ? _content->heightForWidth(width) : 0; }

} // namespace lectorio
