/*
 * Flies a small card from one window rectangle to another and runs a completion callback when it
 * lands or is destroyed. landNavSlotPick chooses between committing at once and flying;
 * runNavSlotFlight shifts both rectangles into the overlay host's coordinates and creates a ghost
 * widget that deletes itself. The ghost's animation controller drives the rest: a value change
 * moves the widget, and painting recomputes the same frame from the same curved progress. The
 * callback sits in one member that is emptied before it is called, which keeps it to a single run.
 */
#include "shared/widgets/navigation/nav_slot_flight.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_slot_glyph.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>

namespace lectorio {

namespace {

constexpr double kGhostShrink = 0.18;
constexpr double kGhostRadius = 14;
// Margin around the card inside the widget: a child widget cannot paint outside its own rectangle,
// and the shadow falls outside the card.
constexpr int kGhostShadowRoom = 28;

QList<BoxShadow> ghostShadow() { return {BoxShadow{QColor(0, 0, 0, 51), QPointF(0, 6), 16, 0}}; }

} // namespace

NavSlotFlightFrame navSlotFlightFrame(const QRectF &from, const QRectF &to, double t)
{
    // Only the centres count; the sizes of both rectangles are ignored. From centre (100, 700) to
    // (300, 800) at t = 0.5 the centre is (200, 750), the box starts at (152, 722) and the scale
    // is 0.91.
    const QPointF centre = from.center() + (to.center() - from.center()) * t;
    const QSizeF box = NavSlotFlightGhost::kBox;
    return {QRectF(centre.x() - box.width() / 2, centre.y() - box.height() / 2, box.width(), box.height()),
            1 - kGhostShrink * t};
}

NavSlotFlightGhost::NavSlotFlightGhost(QWidget *host, const QRectF &from, const QRectF &to, NavSlotOption option,
                                       std::function<void()> onEnd)
    : QWidget(host), _from(from), _to(to), _option(std::move(option)), _onEnd(std::move(onEnd)),
      _controller(new AnimationController(std::chrono::milliseconds(kDurationMs), this))
{
    setObjectName(QStringLiteral("NavSlotFlightGhost"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(_controller, &AnimationController::valueChanged, this, [this](double value) {
        place();
        if (value >= 1.0)
            end();
    });
    // Placed before it is shown, so the card first appears at its origin.
    place();
    show();
    raise();
    _controller->forward();
}

NavSlotFlightGhost::~NavSlotFlightGhost()
{
    // end() leaves _onEnd empty, so this calls it only when the widget dies first, for instance
    // together with its host.
    if (auto onEnd = std::exchange(_onEnd, nullptr))
        onEnd();
}

double NavSlotFlightGhost::t() const { return easeInOutCubicCurve().valueForProgress(_controller->value()); }

void NavSlotFlightGhost::end()
{
    auto onEnd = std::exchange(_onEnd, nullptr);
    hide();
    // Deletion is deferred because end() runs inside a signal of the controller, which is a child
    // of this widget.
    deleteLater();
    if (onEnd)
        onEnd();
}

void NavSlotFlightGhost::place()
{
    const NavSlotFlightFrame frame = navSlotFlightFrame(_from, _to, t());
    setGeometry(frame.box.adjusted(-kGhostShadowRoom, -kGhostShadowRoom, kGhostShadowRoom, kGhostShadowRoom).toAlignedRect());
    // The fractional offset and the scale can change while the rounded geometry stays the same, so
    // a repaint is requested every time.
    update();
}

void NavSlotFlightGhost::paintEvent(QPaintEvent *)
{
    const NavSlotFlightFrame frame = navSlotFlightFrame(_from, _to, t());
    SmoothPainter painter(this);
    // Subtracting the whole-pixel widget position keeps the fraction of the box, so motion is not
    // stepped to whole pixels.
    const QRectF box(frame.box.topLeft() - QPointF(pos()), frame.box.size());
    painter.translate(box.center());
    painter.scale(frame.scale, frame.scale);
    painter.translate(-box.center());
    paintBoxShadows(painter, box, CornerRadii::all(kGhostRadius), ghostShadow());
    painter.setPen(QPen(AppColors::accent(), 1.5));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), kGhostRadius, kGhostRadius);
    const QFont label = kitFont(11, 700);
    const double labelHeight = 11 * 1.2;
    // Glyph 20, gap 4 and label 13.2 make a column of 37.2, which starts 9.4 below the top of the
    // 56 high box.
    const double top = box.center().y() - (20 + 4 + labelHeight) / 2;
    paintNavSlotGlyph(painter, QRectF(box.left(), top, box.width(), 20), _option, AppColors::accent(), 20);
    paintFadingLabel(painter, QRectF(box.left() + 6, top + 24, box.width() - 12, labelHeight), _option.label, label,
                     AppColors::accent());
}

void runNavSlotFlight(QWidget *context, const QRectF &from, std::function<void()> onEnd, const NavSlotOption &option,
                      const QRectF &to)
{
    if (!context) {
        if (onEnd)
            onEnd();
        return;
    }
    QWidget *host = overlayHostOf(context);
    QWidget *window = context->window();
    // Both rectangles arrive in window coordinates; a host that is not the window itself needs
    // them moved by its own offset.
    const QPointF shift = host == window ? QPointF() : QPointF(host->mapFrom(window, QPoint(0, 0)));
    new NavSlotFlightGhost(host, from.translated(shift), to.translated(shift), option, std::move(onEnd));
}

std::optional<QRectF> windowRectOf(const QWidget *view)
{
    if (!view || !view->isVisible() || view->width() <= 0 || view->height() <= 0)
        return std::nullopt;
    return QRectF(QPointF(view->mapTo(view->window(), QPoint(0, 0))), QSizeF(view->size()));
}

void landNavSlotPick(QPointer<QWidget> slot, const QRectF &slotRect, const NavSlotOption &option, const QRectF &from,
                     std::function<void()> commit)
{
    if (from == QRectF() || !slot || !slot->isVisible()) {
        commit();
        return;
    }
    runNavSlotFlight(slot, from, std::move(commit), option, slotRect);
}

} // namespace lectorio
