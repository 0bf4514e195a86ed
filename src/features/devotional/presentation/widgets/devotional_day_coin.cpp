/*
 * Paints a calendar day as a ring with either a tick on a disc or the day's number inside. The
 * static paint() does the drawing from a mark and a box, so it can serve a painter other than the
 * widget's own; paintEvent() merely passes it the stored mark and size. One test for banked days
 * decides both the full ring and the disc, which keeps the two in step.
 */
#include "features/devotional/presentation/widgets/devotional_day_coin.h"

#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// In painter units, so it doesn't scale with the coin, unlike the shares below. The disc's share
// is of the coin, the check's share of the disc: a coin of 40 has a disc of 30 and a check of
// 18.6.
constexpr double kDayRingStroke = 3;
constexpr double kBankedDiscShare = 0.75;
constexpr double kCheckShare = 0.62;
constexpr double kDayNumberShare = 0.4;

bool isBankedMark(const DevotionalDayMark &mark)
{
    return mark.state == DevotionalDayState::done || mark.state == DevotionalDayState::todayDone;
}

QColor dayNumberColour(DevotionalDayState state)
{
    switch (state) {
    case DevotionalDayState::future:
        return withAlpha(AppColors::textMuted(), 0.5);
    case DevotionalDayState::todayPending:
        return AppColors::text();
    // paint() asks for a number colour only on days that aren't banked, so the banked states don't
    // get here through it.
    default:
        return AppColors::textMuted();
    }
}

} // namespace

void paintDevotionalDayRing(QPainter &painter, const QRectF &box, double progress, const QColor &track,
                            const QColor &progressColour)
{
    // The pen is centred on the circle, so half its width on each side is taken off. In a box of
    // 40 the radius is 18.5 and the stroke's outer edge lands at 20, just inside the box.
    const double radius = (std::min(box.width(), box.height()) - kDayRingStroke) / 2;
    const QRectF circle(box.center().x() - radius, box.center().y() - radius, 2 * radius, 2 * radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, kDayRingStroke));
    painter.drawEllipse(circle);
    // Leaves before the round-capped pen is used, since its caps could mark the top even with no
    // progress.
    if (progress <= 0)
        return;
    QPen arc(progressColour, kDayRingStroke);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt's angles run counter-clockwise in sixteenths of a degree.
    painter.drawArc(circle, 90 * 16, -int(std::lround(std::min(progress, 1.0) * 360 * 16)));
}

DevotionalDayCoin::DevotionalDayCoin(DevotionalDayMark mark, double size, QWidget *parent)
    : QWidget(parent), _mark(std::move(mark)), _size(size)
{
    // Rounded up so a fractional coin isn't clipped: 33.5 gets a widget of 34, while paintEvent()
    // still draws at 33.5.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

double DevotionalDayCoin::progressOf(const DevotionalDayMark &mark)
{
    return isBankedMark(mark) ? 1.0 : mark.progress();
}

QColor DevotionalDayCoin::trackColourOf(const DevotionalDayMark &mark)
{
    return withAlpha(AppColors::textMuted(), mark.state == DevotionalDayState::future ? 0.16 : 0.24);
}

void DevotionalDayCoin::paint(QPainter &painter, const QRectF &box, const DevotionalDayMark &mark)
{
    // Pen, brush, font and render hint all change below; the matching restore() gives the caller
    // its painter back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintDevotionalDayRing(painter, box, progressOf(mark), trackColourOf(mark), devotionalGreen());
    const double size = std::min(box.width(), box.height());
    if (isBankedMark(mark)) {
        const double disc = size * kBankedDiscShare;
        painter.setPen(Qt::NoPen);
        painter.setBrush(devotionalGreen());
        painter.drawEllipse(box.center(), disc / 2, disc / 2);
        const double check = disc * kCheckShare;
        paintIcon(painter, QRectF(box.center().x() - check / 2, box.center().y() - check / 2, check, check),
                  QStringLiteral("check"), std::nullopt, Qt::white, check);
    } else {
        painter.setFont(kitFont(size * kDayNumberShare, 700));
        painter.setPen(dayNumberColour(mark.state));
        painter.drawText(box, Qt::AlignCenter, QString::number(mark.date.date().day()));
    }
    painter.restore();
}

QSize DevotionalDayCoin::sizeHint() const
{
    return size();
}

void DevotionalDayCoin::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(0, 0, _size, _size), _mark);
}

} // namespace lectorio
