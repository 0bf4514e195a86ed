#pragma once

// Turns the pointer input of the topic cloud into its gestures: hovering,
// taps, dollies by the wheel (e^(dy × 0.0012)) or a trackpad pinch (1 ÷
// scale), and one scale gesture for drags (one pointer) and touch pinches
// (two). A second touch point takes the pinch at once and keeps the app's
// drawer out of it until fewer than two remain. It also shows the grab
// cursor over empty space and the pointing hand over a sphere.

#include "shared/widgets/gestures/pointer_velocity.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

class QMouseEvent;
class QTouchEvent;
class QWidget;

namespace lectorio {

class PinchTracker;

struct TopicCloudScaleUpdate {
    QPointF focalDelta;  // pixels since the last update
    double scale = 1.0;  // pointer spread ÷ the spread at the gesture's start
    int pointers = 1;
};

struct TopicCloudInputCallbacks {
    std::function<void(std::optional<QPointF>)> onHover; // none: the pointer left
    std::function<void(QPointF)> onTapAt;
    std::function<void(double factor)> onDolly;
    std::function<void()> onScaleStart;
    std::function<void(const TopicCloudScaleUpdate &)> onScaleUpdate;
    std::function<void(QPointF velocity, int pointersLeft)> onScaleEnd; // pixels per second
};

class TopicCloudInput final : public QObject {
    Q_OBJECT
public:
    static constexpr double wheelRate = 0.0012;
    static constexpr double dragSlop = 6.0; // pixels a press moves before it is a drag, not a tap

    TopicCloudInput(QWidget *target, TopicCloudInputCallbacks callbacks);
    ~TopicCloudInput() override;

    // True when no sphere is under the mouse: the grab cursor.
    void setGrab(bool grab);
    [[nodiscard]] bool grab() const { return _grab; }
    [[nodiscard]] int pointerCount() const { return int(_pointers.size()); }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mouseEvent(QMouseEvent *event);
    bool touchEvent(QTouchEvent *event);
    void press(QPointF at, qint64 timestampMs);
    void move(QPointF at, qint64 timestampMs, int pointers);
    void release(int pointersLeft);

    QPointer<QWidget> _target;
    TopicCloudInputCallbacks _callbacks;
    PinchTracker *_pinch;
    QSet<int> _pointers;
    bool _grab = true;

    // The gesture under way.
    std::optional<QPointF> _pressedAt;
    std::optional<QPointF> _lastFocal;
    bool _scaling = false;
    bool _tapPossible = false; // the sequence has not yet been a drag or a pinch
    double _pinchScale = 1.0;
    double _trackpadScale = 1.0;
    int _touchPoints = 0;
    PointerVelocity _velocity;
};

} // namespace lectorio
