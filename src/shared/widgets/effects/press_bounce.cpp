/*
 * Turns pointer events into a pressed and a hovered flag, and those into a target scale. Each
 * change sets the flags first, then rebuilds the content from them, then starts the scale
 * animation, whose values go to the graphics effect on this widget. The layout never sees the
 * scale, so neighbours stay put. Both public constructors run the private one first and add the
 * content last.
 */
#include "shared/widgets/effects/press_bounce.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/gestures/key_tap.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kBouncePressMs = 90;
constexpr int kBounceReleaseMs = 420;
constexpr int kBounceHoverMs = 160;

} // namespace

// The unbounded controller lets the scale go past 1.0, both at the hover scale and where the
// elastic release overshoots.
PressBounce::PressBounce(std::function<void()> onTap, PressBounceOptions options, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap)), _options(options),
      _scale(new AnimationController(std::chrono::milliseconds(0), this, AnimationController::Bounds::unbounded)),
      _effect(new SurfaceEffect(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _scale->setValue(1.0);
    setGraphicsEffect(_effect);
    connect(_scale, &AnimationController::valueChanged, this,
            [this](double value) { _effect->setScale(value, _options.alignment); });
    if (_enabled())
        setCursor(Qt::PointingHandCursor);
    if (_onTap)
        tapOnKeys(*this, [this] { _onTap(); }, [this] { return _enabled(); });
    PointerCallbacks callbacks;
    callbacks.enabled = [this] { return _enabled(); };
    if (!_options.opaque)
        callbacks.hitTest = [this](QPointF at) { return childAt(at.toPoint()) != nullptr; };
    callbacks.down = [this] { _down(); };
    callbacks.up = [this] { _release(); };
    callbacks.cancel = [this] { _release(); };
    callbacks.tap = [this] {
        if (_onTap)
            _onTap();
    };
    callbacks.hover = [this](bool hovered) { _hover(hovered); };
    new PointerTracker(this, std::move(callbacks));
}

PressBounce::PressBounce(QWidget *child, std::function<void()> onTap, PressBounceOptions options, QWidget *parent)
    : PressBounce(std::move(onTap), options, parent)
{
    setContent(child);
}

PressBounce::PressBounce(Builder builder, std::function<void()> onTap, PressBounceOptions options, QWidget *parent)
    : PressBounce(std::move(onTap), options, parent)
{
    _builder = std::move(builder);
    rebuild();
}

double PressBounce::scale() const { return _scale->value(); }

void PressBounce::setContent(QWidget *content)
{
    // deleteLater() keeps the old content alive until control is back in the event loop, as a
    // rebuild runs during pointer handling.
    if (_content)
        _content->deleteLater();
    _content = content;
    if (!_content)
        return;
    layout()->addWidget(_content);
}

void PressBounce::rebuild()
{
    // Without a builder, the content given at construction stays through every state change.
    if (_builder)
        setContent(_builder(_pressed, _hovered));
}

// With the default options a release springs to 1.03 under the mouse and to 1.0 elsewhere.
double PressBounce::_rest() const { return _hovered && _enabled() ? _options.hoverScale : 1.0; }

void PressBounce::_down()
{
    if (!_enabled())
        return;
    _pressed = true;
    rebuild();
    _to(kBouncePressMs, easeOutCurve(), _options.pressedScale);
}

void PressBounce::_release()
{
    // A release without a press, such as one arriving after the mouse has left, must not start the
    // spring.
    if (!_pressed)
        return;
    _pressed = false;
    rebuild();
    _to(kBounceReleaseMs, elasticOutCurve(), _rest());
}

void PressBounce::_hover(bool hovered)
{
    if (hovered == _hovered)
        return;
    _hovered = hovered;
    // Leaving ends the press as well, so the scale settles at 1.0 through the short hover curve
    // and not the elastic one.
    if (!hovered)
        _pressed = false;
    rebuild();
    _to(kBounceHoverMs, easeOutCurve(), _rest());
}

void PressBounce::_to(int durationMs, const QEasingCurve &curve, double target)
{
    _scale->animateTo(target, motionDuration(std::chrono::milliseconds(durationMs)), curve);
}

} // namespace lectorio
