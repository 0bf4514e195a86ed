#pragma once

// The card that carries a picked option from where it was picked into its
// slot, on the window's top layer so that it outlives the screen that
// started it.

#include "shared/state/nav_slot_option.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

struct NavSlotFlightFrame {
    QRectF box; // 96 × 56, before scaling
    double scale = 1;
};
// At curved progress t: centred between the two rectangles' centres, shrinking to 0.82.
[[nodiscard]] NavSlotFlightFrame navSlotFlightFrame(const QRectF &from, const QRectF &to, double t);

class NavSlotFlightGhost final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 340;
    static constexpr QSizeF kBox{96, 56};

    NavSlotFlightGhost(QWidget *host, const QRectF &from, const QRectF &to, NavSlotOption option,
                       std::function<void()> onEnd);
    // A ghost removed before landing still ends its flight.
    ~NavSlotFlightGhost() override;

    [[nodiscard]] const NavSlotOption &option() const { return _option; }
    [[nodiscard]] double t() const;
    [[nodiscard]] AnimationController &controller() const { return *_controller; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
    void end();

    QRectF _from;
    QRectF _to;
    NavSlotOption _option;
    std::function<void()> _onEnd;
    AnimationController *_controller;
};

// Starts a flight between two window rectangles and returns at once; onEnd
// runs exactly once, when it lands or is cancelled.
void runNavSlotFlight(QWidget *context, const QRectF &from, std::function<void()> onEnd, const NavSlotOption &option,
                      const QRectF &to);

// The rectangle of a laid-out, shown view in its window; none otherwise.
[[nodiscard]] std::optional<QRectF> windowRectOf(const QWidget *view);

// The pick rule of a held slot: the zero rectangle, or a slot no longer on
// screen, commits at once; otherwise the option flies in and commits on landing.
void landNavSlotPick(QPointer<QWidget> slot, const QRectF &slotRect, const NavSlotOption &option, const QRectF &from,
                     std::function<void()> commit);

} // namespace lectorio
