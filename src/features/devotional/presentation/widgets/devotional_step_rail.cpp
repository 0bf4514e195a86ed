/*
 * Paints one tile's share of a vertical rail: a dot at mid-height, with a segment running up and
 * another running down to the widget's edges. The state given at construction decides everything.
 * Two static functions turn it into segments, and the paint handler draws those before the dot.
 */
#include "features/devotional/presentation/widgets/devotional_step_rail.h"

#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"

#include <QPainter>

namespace lectorio {
namespace {

// Green needs both ends done: with this step done but the next one not, the lower segment is 2 px
// wide in the border colour; with both done it is 3 px and green.
DevotionalRailSegment railSegment(bool shown, bool joinsDone)
{
    if (!shown)
        return {};
    return joinsDone ? DevotionalRailSegment{.shown = true, .width = 3, .green = true}
                     : DevotionalRailSegment{.shown = true, .width = 2, .green = false};
}

void paintRailSegment(QPainter &painter, const DevotionalRailSegment &segment, double centre, double top, double bottom)
{
    // At the minimum height of 26 the dot fills the rail and leaves no length for a segment.
    if (!segment.shown || bottom <= top)
        return;
    painter.fillRect(QRectF(centre - segment.width / 2, top, segment.width, bottom - top),
                     segment.green ? devotionalGreen() : AppColors::border());
}

} // namespace

DevotionalStepRail::DevotionalStepRail(DevotionalRailState state, QWidget *parent) : QWidget(parent), _state(state)
{
    setFixedWidth(kWidth);
    setMinimumHeight(int(kDot));
}

DevotionalRailSegment DevotionalStepRail::upperSegment(const DevotionalRailState &state)
{
    return railSegment(!state.isFirst, state.done && state.previousDone);
}

DevotionalRailSegment DevotionalStepRail::lowerSegment(const DevotionalRailState &state)
{
    return railSegment(!state.isLast, state.done && state.nextDone);
}

void DevotionalStepRail::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double centre = width() / 2.0;
    // At 28 by 60 the dot spans y 17 to 43, so the segments cover 0 to 17 and 43 to 60.
    const QRectF dot(centre - kDot / 2, (height() - kDot) / 2, kDot, kDot);
    paintRailSegment(painter, upperSegment(_state), centre, 0, dot.top());
    paintRailSegment(painter, lowerSegment(_state), centre, dot.bottom(), height());
    // Inset by half the 2 px pen, so the stroke's outer edge stays within the 26 px dot.
    const QRectF ring = dot.adjusted(1, 1, -1, -1);
    if (_state.done) {
        painter.setPen(QPen(devotionalGreen(), 2));
        painter.setBrush(devotionalGreen());
        painter.drawEllipse(ring);
        paintIcon(painter, QRectF(centre - 8, dot.center().y() - 8, 16, 16), QStringLiteral("check"), std::nullopt,
                  Qt::white, 16);
        // Done wins over locked: a step with both flags shows the check.
        return;
    }
    painter.setPen(QPen(AppColors::border(), 2));
    painter.setBrush(AppColors::surface());
    painter.drawEllipse(ring);
    if (_state.locked)
        paintIcon(painter, QRectF(centre - 6, dot.center().y() - 6, 12, 12), QStringLiteral("lock"), std::nullopt,
                  AppColors::textMuted(), 12);
}

} // namespace lectorio
