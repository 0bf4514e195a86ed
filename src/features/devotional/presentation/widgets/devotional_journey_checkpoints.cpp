/*
 * Paints the session's progress from an item list and a current index, with three animation runs
 * that trigger repaints. _scaleRun and _leadRun go from 0 to 1 after a change and blend from the
 * snapshots in _fromScales and _fromLeads towards targets computed from _index, while _breath
 * drives the glow of the current diamond. setState() must take its snapshots before it replaces
 * the items or restarts the runs, because the shown values depend on both. Painting only reads
 * this state, so a frame can be drawn at any moment of a run.
 */
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"

#include "features/devotional/presentation/widgets/devotional_step_tint.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kDiamondSide = 21;
constexpr double kDiamondRadius = 3;
constexpr double kDotSide = 0.42 * kDiamondSide;
constexpr double kDotRadius = 1.5;
const QColor kCheckpointBase = QColor::fromRgba(0xFF0E0B1A);
const QColor kLeadFrom = QColor::fromRgba(0xFFB98A2E);
const QColor kLeadTo = QColor::fromRgba(0xFFECD28A);

// A square turned by 45 degrees is as wide as its diagonal, so a side of 21 needs a box of about
// 29.7.
double checkpointBoxSide() { return kDiamondSide * std::sqrt(2.0); }

// The run's value is eased here and not in the controller: halfway, 0.5, the OutCubic curve
// already gives 0.875.
double checkpointEase(const AnimationController *run)
{
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(run->value());
}

} // namespace

DevotionalJourneyCheckpoints::DevotionalJourneyCheckpoints(QList<SessionItem> items, int index, QWidget *parent)
    : QWidget(parent), _items(std::move(items)), _index(index),
      _breath(new AnimationController(std::chrono::milliseconds(kBreathMs), this)),
      _scaleRun(new AnimationController(std::chrono::milliseconds(240), this)),
      _leadRun(new AnimationController(std::chrono::milliseconds(300), this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Scales start at their targets, so the current diamond is enlarged from the first frame,
    // while leads start at 0 and are animated below.
    for (int i = 0; i < _items.size(); ++i) {
        _fromScales << targetScale(i);
        _fromLeads << 0.0;
    }
    _scaleRun->setValue(1);
    for (AnimationController *run : {_breath, _scaleRun, _leadRun})
        connect(run, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The leads fill from empty when the strip first shows.
    _leadRun->animateTo(1, motionDuration(std::chrono::milliseconds(300)));
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            &DevotionalJourneyCheckpoints::_syncBreathing);
    _syncBreathing();
}

void DevotionalJourneyCheckpoints::setState(QList<SessionItem> items, int index)
{
    if (items == _items && index == _index)
        return;
    // Snapshots what is on screen now, under the old index and runs, so a change in the middle of
    // an animation continues from there without a jump. Positions beyond the old list start at
    // plain size with an empty lead.
    QList<double> scales, leads;
    for (int i = 0; i < items.size(); ++i) {
        scales << (i < _items.size() ? shownScale(i) : 1.0);
        leads << (i < _items.size() ? shownLeadFill(i) : 0.0);
    }
    // Must be compared before _items is replaced, since isBar() reads it. The size hint's height
    // differs between bar and row, so the layout is told when the form switches.
    const bool resized = isBar() != (items.size() <= 1);
    _items = std::move(items);
    _index = index;
    _fromScales = scales;
    _fromLeads = leads;
    _scaleRun->setValue(0);
    _scaleRun->animateTo(1, motionDuration(std::chrono::milliseconds(240)));
    _leadRun->setValue(0);
    _leadRun->animateTo(1, motionDuration(std::chrono::milliseconds(300)));
    if (resized)
        updateGeometry();
    update();
}

void DevotionalJourneyCheckpoints::_syncBreathing()
{
    // Called again whenever the motion setting changes. The isRepeating() test below keeps a
    // breath that is already running from being started over.
    if (MotionPreference::instance().animationsDisabled()) {
        // A steady mid glow.
        _breath->setValue(0.5);
    } else if (!_breath->isRepeating()) {
        _breath->repeat(true);
    }
    update();
}

double DevotionalJourneyCheckpoints::barValue() const
{
    // Avoids dividing zero by zero. With one item the bar is empty at index 0 and full at index 1.
    if (_items.isEmpty())
        return 0;
    return std::clamp(double(_index) / double(_items.size()), 0.0, 1.0);
}

// Going from 1.0 to 1.2 with the run at 0.5 shows 1.0 + 0.2 * 0.875 = 1.175. An index without a
// snapshot falls back to its target and does not move.
double DevotionalJourneyCheckpoints::shownScale(int i) const
{
    const double from = _fromScales.value(i, targetScale(i));
    return from + (targetScale(i) - from) * checkpointEase(_scaleRun);
}

double DevotionalJourneyCheckpoints::targetLeadFill(int i) const
{
    // With the index at 2, leads 0 and 1 clamp to 1 and lead 2 is 0, so a lead fills when its left
    // diamond is passed.
    return std::clamp(double(_index - i), 0.0, 1.0);
}

double DevotionalJourneyCheckpoints::shownLeadFill(int i) const
{
    const double from = _fromLeads.value(i, 0.0);
    return from + (targetLeadFill(i) - from) * checkpointEase(_leadRun);
}

QSize DevotionalJourneyCheckpoints::sizeHint() const
{
    if (isBar())
        return {200, kBarHeight};
    // The factor 1.6 leaves room for leads: five items ask for 238 pixels, while the minimum
    // below, 149, fits the diamonds alone.
    return {int(std::ceil(_items.size() * checkpointBoxSide() * 1.6)), kRowHeight};
}

QSize DevotionalJourneyCheckpoints::minimumSizeHint() const
{
    if (isBar())
        return {0, kBarHeight};
    return {int(std::ceil(_items.size() * checkpointBoxSide())), kRowHeight};
}

void DevotionalJourneyCheckpoints::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isBar()) {
        _paintBar(painter);
        return;
    }
    const int count = int(_items.size());
    const double box = checkpointBoxSide();
    // The width left over by the diamonds is shared among the leads: 300 pixels and five items
    // give about 37.9 for each. isBar() has returned above, so count is at least 2 and the divisor
    // is not zero. In too narrow a widget the leads shrink to 0 and the diamonds keep their size.
    const double lead = std::max(0.0, (width() - count * box) / (count - 1));
    const double mid = height() / 2.0;
    // Leads first, so that a glow reaches over them.
    for (int i = 0; i + 1 < count; ++i)
        _paintLead(painter, QRectF(box * (i + 1) + lead * i, mid - 1, lead, 2), shownLeadFill(i));
    for (int i = 0; i < count; ++i)
        _paintCheckpoint(painter, QPointF(box * i + lead * i + box / 2, mid), i);
}

void DevotionalJourneyCheckpoints::_paintBar(QPainter &painter) const
{
    const QRectF track(0, (height() - kBarHeight) / 2.0, width(), kBarHeight);
    painter.fillPath(roundedPath(track, CornerRadii::all(kBarHeight)), withAlpha(AppColors::textMuted(), 0.2));
    const double value = barValue();
    if (value <= 0)
        return;
    const QRectF fill(track.left(), track.top(), track.width() * value, track.height());
    painter.fillPath(roundedPath(fill, CornerRadii::all(kBarHeight)), AppColors::primary());
}

void DevotionalJourneyCheckpoints::_paintLead(QPainter &painter, const QRectF &box, double fill) const
{
    // Leaves 2 pixels free at both ends, so a lead of 4 pixels or less is not drawn.
    const QRectF track = box.adjusted(2, 0, -2, 0);
    if (track.width() <= 0)
        return;
    const CornerRadii radii = CornerRadii::all(1);
    painter.fillPath(roundedPath(track, radii), withAlpha(AppColors::textMuted(), 0.25));
    if (fill <= 0)
        return;
    const QRectF filled(track.left(), track.top(), track.width() * fill, track.height());
    paintBoxShadows(painter, filled, radii, {BoxShadow{withAlpha(kLeadTo, 0.35), {}, 3}});
    // The gradient spans the filled part, not the whole track, so its end colour stays at the
    // advancing edge.
    QLinearGradient gradient(filled.topLeft(), filled.topRight());
    gradient.setColorAt(0, kLeadFrom);
    gradient.setColorAt(1, kLeadTo);
    painter.fillPath(roundedPath(filled, radii), gradient);
}

void DevotionalJourneyCheckpoints::_paintCheckpoint(QPainter &painter, QPointF centre, int i) const
{
    const QColor tint = devotionalStepTint(_items.at(i).step.kind);
    const bool reached = isReached(i);
    const double scale = shownScale(i);
    painter.save();
    // Moving the origin to the centre first makes the scaling and the later rotation turn about
    // the diamond's middle.
    painter.translate(centre);
    painter.scale(scale, scale);
    if (reached) {
        double opacity = 0.4;
        double blur = 6;
        // The glow swings between opacity 0.45 with blur 7 and 0.85 with blur 14; the steady
        // breath of 0.5 gives 0.65 and 10.5. With the index past the last item the diamonds are
        // all reached and none breathes.
        if (breathes(i)) {
            const double b = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(_breath->value());
            opacity = 0.45 + 0.4 * b;
            blur = 7 + 7 * b;
        }
        // Corners of half the side make this a circle. It is painted before the diamond so that
        // the diamond covers its middle.
        const QRectF halo(-kDiamondSide / 2, -kDiamondSide / 2, kDiamondSide, kDiamondSide);
        paintBoxShadows(painter, halo, CornerRadii::all(kDiamondSide / 2), {BoxShadow{withAlpha(tint, opacity), {}, blur}});
    }
    painter.rotate(45);
    const QRectF square(-kDiamondSide / 2, -kDiamondSide / 2, kDiamondSide, kDiamondSide);
    const QPainterPath diamond = roundedPath(square, CornerRadii::all(kDiamondRadius));
    if (reached) {
        // Top left to bottom right of the upright diamond.
        QLinearGradient gradient(QPointF(-kDiamondSide / 2, 0), QPointF(kDiamondSide / 2, 0));
        gradient.setColorAt(0, lerpColor(tint, Qt::white, 0.45));
        gradient.setColorAt(1, tint);
        painter.fillPath(diamond, gradient);
    } else {
        painter.fillPath(diamond, lerpColor(kCheckpointBase, tint, 0.22));
    }
    painter.strokePath(diamond, QPen(withAlpha(Qt::white, 0.14), 1));
    const QRectF dot(-kDotSide / 2, -kDotSide / 2, kDotSide, kDotSide);
    painter.fillPath(roundedPath(dot, CornerRadii::all(kDotRadius)),
                     reached ? lerpColor(tint, Qt::white, 0.4) : lerpColor(kCheckpointBase, tint, 0.34));
    painter.restore();
}

} // namespace lectorio
