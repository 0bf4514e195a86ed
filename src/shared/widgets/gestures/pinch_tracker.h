#pragma once

// Turns touch pinches (two points) and trackpad pinches (a cumulative scale)
// into values: baseline value × distance ÷ baseline distance, or × scale
// outside a 0.01 dead zone. A third point suspends the pinch; the next two-
// point move takes a fresh baseline. Shows the value badge while pinching and
// hides it 1200 ms after the pinch ends.

#include "utils/one_shot_timer.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace lectorio {

class PinchValueBadge;

struct PinchHooks {
    std::function<double()> current;
    std::function<void(double raw)> apply;
    std::function<QString()> badgeText;
    // A second touch point went down / fewer than two remain / none remain.
    std::function<void()> multiTouchBegan;
    std::function<void()> pinchReleased;
    std::function<void()> allLifted;
};

class PinchTracker final : public QObject {
    Q_OBJECT
public:
    static constexpr int kBadgeHideMs = 1200;
    static constexpr double kPanZoomDeadZone = 0.01;

    // `anchor` is the wrapper; the badge goes on its window's overlay.
    PinchTracker(QWidget *anchor, PinchHooks hooks);
    ~PinchTracker() override;

    void pointerDown(int id, QPointF position);
    void pointerMove(int id, QPointF position);
    void pointerUp(int id);
    void panZoomStart();
    void panZoomUpdate(double scale);
    void panZoomEnd();

    [[nodiscard]] int pointerCount() const { return int(_pointers.size()); }
    [[nodiscard]] PinchValueBadge *badge() const { return _badge; }
    // Times the badge's hiding on these timers (a pending hide is dropped).
    void useTimers(const OneShotTimers &timers);

    // Reads touch and trackpad events of a widget. It takes touch sequences
    // (Qt sends their updates only where the beginning was accepted); mouse,
    // wheel and trackpad events pass on to the content.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetBaseline();
    void revealBadge();
    void scheduleHideBadge();
    void removeBadge();
    void placeBadge();

    QPointer<QWidget> _anchor;
    PinchHooks _hooks;
    QHash<int, QPointF> _pointers;
    std::optional<double> _baselineDistance;
    std::optional<double> _baselineValue;
    bool _panZoomActive = false;
    double _panZoomScale = 1.0;
    bool _panZoomStarted = false;
    std::unique_ptr<OneShotTimer> _hideTimer;
    QPointer<PinchValueBadge> _badge;
};

} // namespace lectorio
