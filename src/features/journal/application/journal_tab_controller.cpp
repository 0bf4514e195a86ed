/*
 * Drives the journal's tab strip, laid out in two columns, and computes where its thumb sits and
 * how strongly each tab is lit. A tap animates to a tab while a drag sets the position directly,
 * and both report through indexChanged and ticked. The free functions turn that state into a
 * travel of two tabs and a fraction, from which emphasis, thumb rectangle and scale follow.
 */
#include "features/journal/application/journal_tab_controller.h"

#include "platform/motion_preference.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kTabCellGap = 6;
constexpr double kTabCellHeight = 44;
constexpr double kTabRowStep = 50;

} // namespace

JournalTabController::JournalTabController(QObject *parent)
    : QObject(parent), _animation(kJump, this, AnimationController::Bounds::unbounded)
{
    connect(&_animation, &AnimationController::valueChanged, this, [this](double value) {
        // Cleared before ticked goes out, so listeners already see the settled state on the last
        // frame.
        if (_changing && std::abs(value - _index) < 1e-9)
            _changing = false;
        emit ticked();
    });
}

void JournalTabController::animateTo(int index)
{
    index = std::clamp(index, 0, kLength - 1);
    // While a jump is still running, a call for the same tab goes on and animates again.
    if (index == _index && !_changing)
        return;
    _previous = _index;
    _index = index;
    _changing = true;
    emit indexChanged(_index);
    _animation.animateTo(double(index), motionDuration(kJump), QEasingCurve::OutCubic);
    // Checked right after the start: an animation that isn't running would leave _changing set.
    if (!_animation.isAnimating()) {
        // Motion off: the jump lands at once.
        _changing = false;
        emit ticked();
    }
}

void JournalTabController::setAnimationValue(double value)
{
    value = std::clamp(value, 0.0, double(kLength - 1));
    _changing = false;
    // The nearest tab becomes current as the drag passes the midpoint: 1.4 gives 1 and 1.5 gives
    // 2.
    const int nearest = int(std::lround(value));
    if (nearest != _index) {
        _previous = _index;
        _index = nearest;
        emit indexChanged(_index);
    }
    _animation.setValue(value);
    emit ticked();
}

JournalTabTravel journalTabTravel(int index, int previousIndex, bool indexIsChanging, double value)
{
    const double last = JournalTabController::kLength - 1;
    value = std::clamp(value, 0.0, last);
    // A jump is measured between its two ends, so from 0 to 3 a value of 1.5 gives 0.5 and the
    // thumb heads straight there instead of visiting 1 and 2. Equal indexes are caught first to
    // avoid dividing by zero.
    if (indexIsChanging) {
        const double fraction =
            index == previousIndex ? 1.0 : std::clamp((value - previousIndex) / double(index - previousIndex), 0.0, 1.0);
        return {previousIndex, index, fraction};
    }
    // In a drag the neighbours count: 1.25 gives from 1, to 2 and 0.25. On a whole value both are
    // the same tab and the fraction is 0.
    const int from = int(std::floor(value));
    const int to = int(std::ceil(value));
    return {from, to, value - from};
}

JournalTabTravel journalTabTravel(const JournalTabController &controller)
{
    return journalTabTravel(controller.index(), controller.previousIndex(), controller.indexIsChanging(),
                            controller.animationValue());
}

double journalTabEmphasis(const JournalTabTravel &travel, int tab)
{
    // Both terms are added, so a tab that is from and to at once gets exactly 1.
    return (tab == travel.from ? 1 - travel.fraction : 0) + (tab == travel.to ? travel.fraction : 0);
}

QRectF journalTabCell(int tab, double innerWidth)
{
    const double width = (innerWidth - kTabCellGap) / 2;
    // At an inner width of 306 a cell is 150 wide, and tab 3 lies at x 156, y 50.
    return {(tab % 2) * (width + kTabCellGap), (tab / 2) * kTabRowStep, width, kTabCellHeight};
}

QRectF journalTabThumbRect(const JournalTabTravel &travel, double innerWidth)
{
    const QRectF from = journalTabCell(travel.from, innerWidth);
    const QRectF to = journalTabCell(travel.to, innerWidth);
    const QPointF at = from.topLeft() + (to.topLeft() - from.topLeft()) * travel.fraction;
    return {at, from.size()};
}

double journalTabThumbScale(const JournalTabTravel &travel)
{
    // Shrinks to 0.95 halfway and is back at full size at both ends.
    return travel.from == travel.to ? 1.0 : 1.0 - 0.05 * std::sin(M_PI * travel.fraction);
}

} // namespace lectorio
