/*
 * Lays out one equally wide cell per day mark. Within a cell the layout places the coin, while the
 * weekday letter is painted by the cell itself into a gap left free above it. The constructor and
 * paintEvent each measure that gap, so their font, padding and measuring call must stay the same.
 */
#include "features/devotional/presentation/widgets/devotional_week_strip.h"

#include "features/devotional/presentation/widgets/devotional_day_coin.h"
#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kWeekCoin = 32;
constexpr double kWeekCellRadius = 16;
constexpr int kWeekCellPadding = 8;

QFont weekLetterFont()
{
    return kitFont(12, 800);
}

} // namespace

// Today has two states, one before and one after it is done, and both count; any other state gives
// false.
bool isDevotionalToday(const DevotionalDayMark &mark)
{
    return mark.state == DevotionalDayState::todayDone || mark.state == DevotionalDayState::todayPending;
}

DevotionalWeekStrip::DevotionalWeekStrip(QList<DevotionalDayMark> marks, QWidget *parent)
    : QWidget(parent), _marks(std::move(marks))
{
    setObjectName(QStringLiteral("DevotionalWeekStrip"));
    auto *row = flushRow(this, 0);
    // The equal stretch of 1 keeps the columns the same width. The number of cells follows the
    // list, whatever its length.
    for (const DevotionalDayMark &mark : _marks)
        row->addWidget(new DevotionalWeekDayCell(mark), 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

DevotionalWeekDayCell::DevotionalWeekDayCell(DevotionalDayMark mark, QWidget *parent)
    : QWidget(parent), _mark(std::move(mark))
{
    auto *column = paddedColumn(this, QMargins(0, kWeekCellPadding, 0, kWeekCellPadding), 0);
    // Measured on a fixed "M" and not on the day's own letter, so the coins of all cells sit at
    // the same height.
    const int letterHeight = KitText::heightFor(QStringLiteral("M"), {.font = weekLetterFont()}, 40);
    column->addSpacing(letterHeight + 8);
    column->addWidget(new DevotionalDayCoin(_mark, kWeekCoin), 0, Qt::AlignHCenter);
    // 32 + 4 = 36 at least per cell, so a week of seven needs a width of 252.
    setMinimumWidth(int(kWeekCoin) + 4);
}

bool DevotionalWeekDayCell::isToday() const
{
    return isDevotionalToday(_mark);
}

void DevotionalWeekDayCell::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The tint goes down before the letter; the coin is a child widget and is drawn over both.
    if (isToday())
        painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(kWeekCellRadius)),
                         withAlpha(devotionalGreen(), kDevotionalTodayTint));
    painter.setFont(weekLetterFont());
    painter.setPen(isToday() ? AppColors::text() : AppColors::textMuted());
    const int letterHeight = KitText::heightFor(QStringLiteral("M"), {.font = weekLetterFont()}, 40);
    painter.drawText(QRectF(0, kWeekCellPadding, width(), letterHeight), Qt::AlignCenter, _mark.weekdayLetter);
}

} // namespace lectorio
