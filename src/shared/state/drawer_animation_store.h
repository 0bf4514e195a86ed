#pragma once

#include "utils/animation_controller.h"

#include <QObject>
#include <QPointer>

namespace lectorio {

// The navigation drawer's 0..1 animation (0 closed, 1 open): opens, closes,
// follows a swipe, and is blocked while the reader selects text or a pinch runs.
class DrawerAnimationStore final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 200;

    [[nodiscard]] static DrawerAnimationStore &instance();

    // Replaces the controller with a new 200 ms one owned by tickerOwner.
    void initializeController(QObject *tickerOwner);
    [[nodiscard]] AnimationController *controller() const { return _controller; }

    void toggleDrawer();
    void openDrawer();
    // Works even while the drawer is disabled.
    void closeDrawer();

    void startTextSelection();
    void endTextSelection();
    void startPinchGesture();
    void endPinchGesture();

    void startDrag(double globalX);
    void updateDrag(double globalX, double screenWidth);
    // velocity: horizontal fling speed in logical pixels per millisecond.
    void endDrag(double velocity);

    [[nodiscard]] bool isDragging() const { return _isDragging; }
    [[nodiscard]] double dragProgress() const;
    [[nodiscard]] bool isDrawerOpen() const { return dragProgress() == 1.0; }
    [[nodiscard]] bool isDrawerEnabled() const { return _drawerEnabled; }

    // Drops the controller.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    DrawerAnimationStore() = default;
    // These flags change inside gesture callbacks; listeners hear of it after them.
    void _notifyAfterFrame();

    QPointer<AnimationController> _controller;
    bool _drawerEnabled = true;
    bool _pinchActive = false;
    bool _isDragging = false;
    double _dragStartX = 0.0;
    double _dragStartValue = 0.0;
};

} // namespace lectorio
