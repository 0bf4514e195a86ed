/*
 * Turns hovering and pressing on a card into animated shadows, lift and scale, and passes taps on.
 * Pointer events arrive through a PointerTracker, or for hover on a smaller face through the event
 * filter, and end in setHovered() or setPressed(). Both call follow(), which aims three animations
 * at the new state; their changes go out as signals. Whoever paints the card reads the current
 * values back, for instance through castShape().
 */
#include "shared/widgets/cards/card_pointer_feedback.h"

#include "platform/motion_preference.h"
#include "shared/widgets/gestures/key_tap.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr auto kCardLiftMs = 160ms;
constexpr auto kCardScaleMs = 110ms;
constexpr double kCardLift = 3;
constexpr double kCardPressedScale = 0.98;

// A press wins over hovering, so a card that is both gets the flat pressed shadow.
QList<BoxShadow> cardShadowsFor(bool hovered, bool pressed)
{
    if (pressed)
        return {{QColor::fromRgba(0x33000000), QPointF(0, 2), 6, 0}};
    if (!hovered)
        return {{QColor::fromRgba(0x59000000), QPointF(0, 12), 22, -4},
                {QColor::fromRgba(0x40000000), QPointF(0, 5), 8, -1}};
    return {{QColor::fromRgba(0x66000000), QPointF(0, 12), 24, 0},
            {withAlpha(AppColors::primary(), 0.22), QPointF(0, 0), 18, 0}};
}

} // namespace

CardPointerFeedback::CardPointerFeedback(QWidget *surface, std::function<void()> onTap, FaceSource face)
    : QObject(surface), _surface(surface), _onTap(std::move(onTap)), _face(std::move(face))
{
    // Both ends start at the resting shadows, so shownShadows() has an answer before an animation
    // exists.
    _fromShadows = _toShadows = targetShadows();
    if (_onTap) {
        surface->setCursor(Qt::PointingHandCursor);
        tapOnKeys(*surface, [this] { _onTap(); });
    }

    PointerCallbacks callbacks;
    // Without a tap handler the tracker is disabled, and the cursor and key handling above are
    // left out as well.
    callbacks.enabled = [this] { return bool(_onTap); };
    if (_face)
        callbacks.hitTest = [this](QPointF at) { return onFace(at); };
    callbacks.down = [this] { setPressed(true); };
    callbacks.up = [this] { setPressed(false); };
    callbacks.cancel = [this] { setPressed(false); };
    callbacks.tap = [this] {
        if (_onTap)
            _onTap();
    };
    // A face smaller than the surface is hovered where the pointer is over it.
    if (_face)
        surface->installEventFilter(this);
    else
        callbacks.hover = [this](bool hovered) { setHovered(hovered); };
    new PointerTracker(surface, std::move(callbacks));
}

// Asks for the face at each call, so a face that moves or resizes is followed. Without a face
// source the entire surface counts.
bool CardPointerFeedback::onFace(const QPointF &at) const { return !_face || _face().contains(at); }

void CardPointerFeedback::hoverAt(const QPointF &at)
{
    const bool over = onFace(at);
    if (_onTap)
        _surface->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setHovered(over);
}

bool CardPointerFeedback::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _surface)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        hoverAt(static_cast<QEnterEvent *>(event)->position());
        break;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Moves with a button held are ignored, so a drag off the face keeps the hover state until
        // the pointer leaves or moves with no button down.
        if (mouse->buttons() == Qt::NoButton)
            hoverAt(mouse->position());
        break;
    }
    case QEvent::Leave:
        setHovered(false);
        break;
    default:
        break;
    }
    // Returning false lets the surface and its other filters still receive the event.
    return false;
}

QList<BoxShadow> CardPointerFeedback::targetShadows() const { return cardShadowsFor(_hovered, _pressed); }

// The blend's value is linear progress; the easing is applied here, whereas lift and scale are
// given their curve in follow().
QList<BoxShadow> CardPointerFeedback::shownShadows() const
{
    if (!_shadowBlend)
        return _toShadows;
    return lerpShadows(_fromShadows, _toShadows, easeOutCurve().valueForProgress(_shadowBlend->value()));
}

double CardPointerFeedback::lift() const { return _lift ? _lift->value() : 0.0; }

double CardPointerFeedback::scale() const { return _scale ? _scale->value() : 1.0; }

// A long list builds many cards the pointer never reaches: their animations
// are made when the pointer first moves one.
void CardPointerFeedback::startMotion()
{
    if (_shadowBlend)
        return;
    _shadowBlend = new AnimationController(kCardLiftMs, this);
    _lift = new AnimationController(0ms, this, AnimationController::Bounds::unbounded);
    _scale = new AnimationController(0ms, this, AnimationController::Bounds::unbounded);
    // The resting values are set before the signals are connected, so creating the animations
    // announces nothing. A blend of 1.0 means the target shadows are fully shown.
    _scale->setValue(1.0);
    _shadowBlend->setValue(1.0);
    connect(_shadowBlend, &AnimationController::valueChanged, this, &CardPointerFeedback::shadowsChanged);
    connect(_lift, &AnimationController::valueChanged, this, &CardPointerFeedback::liftChanged);
    connect(_scale, &AnimationController::valueChanged, this, &CardPointerFeedback::scaleChanged);
}

// QTransform applies the last call to a point first: scale about the centre, then lift. With a
// face from 0 to 100 at scale 0.98, the left edge moves to 1 and the right to 99; a lift of 3
// moves the result up by a full 3.
QTransform CardPointerFeedback::transformFor(const QRectF &face) const
{
    const QPointF centre = face.center();
    QTransform transform;
    transform.translate(0, -lift());
    transform.translate(centre.x(), centre.y());
    transform.scale(scale(), scale());
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

CastShape CardPointerFeedback::castShape(const QRectF &face, const CornerRadii &radii) const
{
    return {.face = face, .radii = radii, .shadows = shownShadows(), .transform = transformFor(face)};
}

QMarginsF CardPointerFeedback::restingReach() { return shadowExtent(cardShadowsFor(false, false)); }

// The room a card needs around it in the four combinations of hover and press. The lift is added
// at the top in each of them, which also covers shadows caught partway between two states.
QMarginsF CardPointerFeedback::reach()
{
    QMarginsF widest;
    for (const bool hovered : {false, true})
        for (const bool pressed : {false, true}) {
            const QMarginsF extent = shadowExtent(cardShadowsFor(hovered, pressed));
            widest = QMarginsF(std::max(widest.left(), extent.left()), std::max(widest.top(), extent.top() + kCardLift),
                               std::max(widest.right(), extent.right()), std::max(widest.bottom(), extent.bottom()));
        }
    return widest;
}

void CardPointerFeedback::setPressed(bool pressed)
{
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    follow();
}

void CardPointerFeedback::setHovered(bool hovered)
{
    // A repeated "not hovered" still goes through while a press is held, since a press can begin
    // without hover and has to be dropped on leaving.
    if (hovered == _hovered && (hovered || !_pressed))
        return;
    _hovered = hovered;
    // Leaving drops the press too.
    if (!hovered)
        _pressed = false;
    follow();
}

void CardPointerFeedback::follow()
{
    // Takes what is on screen now as the start, so a change in mid-animation continues without a
    // jump. This must come before the target is replaced and the blend reset, because
    // shownShadows() reads both.
    _fromShadows = shownShadows();
    _toShadows = targetShadows();
    startMotion();
    _shadowBlend->setValue(0.0);
    _shadowBlend->animateTo(1.0, motionDuration(kCardLiftMs));
    // A press cancels the lift: the card sinks back to 0 while it shrinks to 0.98.
    _lift->animateTo(_hovered && !_pressed ? kCardLift : 0.0, motionDuration(kCardLiftMs), easeOutCurve());
    _scale->animateTo(_pressed ? kCardPressedScale : 1.0, motionDuration(kCardScaleMs), easeOutCurve());
    Q_EMIT shadowsChanged();
}

} // namespace lectorio
