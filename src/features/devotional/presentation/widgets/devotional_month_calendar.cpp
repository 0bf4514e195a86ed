/*
 * Lays day marks out as a month of coins, seven to a row. places() turns the marks into a flat
 * list in which the index alone fixes the spot, and the constructor fills a grid from that list,
 * leaving empty places without a widget. Everything is built once from the marks given, with no
 * later update. Each cell holds a coin and paints a tint behind it when its day is today.
 */
#include "features/devotional/presentation/widgets/devotional_month_calendar.h"

#include "features/devotional/presentation/widgets/devotional_day_coin.h"
#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "features/devotional/presentation/widgets/devotional_week_strip.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

namespace lectorio {
namespace {

constexpr double kMonthCoin = 34;
// A tinted box of 46 plus the cell inset of 4 above and below.
constexpr int kMonthPlaceHeight = 54;
constexpr int kMonthCellInset = 4;
constexpr double kMonthTodayRadius = 12;

// Written out instead of taken from QLocale, which would follow the user's language.
constexpr std::array<const char *, 12> kEnglishMonthNames = {"January",   "February", "March",    "April",
                                                             "May",       "June",     "July",     "August",
                                                             "September", "October",  "November", "December"};
constexpr std::array<const char *, 7> kMondayFirstLetters = {"M", "T", "W", "T", "F", "S", "S"};

} // namespace

QList<std::optional<DevotionalDayMark>> DevotionalMonthCalendar::places(const QList<DevotionalDayMark> &marks)
{
    QList<std::optional<DevotionalDayMark>> places;
    if (marks.isEmpty())
        return places;
    // Qt counts Monday as 1 and Sunday as 7. A month that starts on a Thursday gets 4 - 1 = 3
    // blanks; with 30 days that makes 33 places, and two more blanks complete five weeks. Marks
    // are placed in the order given without a look at their dates, so they must be consecutive
    // days.
    const int leading = marks.first().date.date().dayOfWeek() - 1;
    for (int i = 0; i < leading; ++i)
        places.append(std::nullopt);
    for (const DevotionalDayMark &mark : marks)
        places.append(mark);
    while (places.size() % 7 != 0)
        places.append(std::nullopt);
    return places;
}

QString DevotionalMonthCalendar::title(const QList<DevotionalDayMark> &marks)
{
    if (marks.isEmpty())
        return {};
    // Only the first mark decides the title. Months count from 1, the array from 0.
    const QDate first = marks.first().date.date();
    return QLatin1String(kEnglishMonthNames[std::size_t(first.month() - 1)]) + QLatin1Char(' ') +
           QString::number(first.year());
}

DevotionalMonthCalendar::DevotionalMonthCalendar(QList<DevotionalDayMark> marks, QWidget *parent)
    : QWidget(parent), _marks(std::move(marks))
{
    setObjectName(QStringLiteral("DevotionalMonthCalendar"));
    auto *column = flushColumn(this, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (_marks.isEmpty())
        return;
    column->addWidget(new KitText(
        title(_marks),
        {.font = kitFont(16, 800), .colour = &AppColors::text, .wrap = false, .alignment = Qt::AlignCenter}));
    column->addSpacing(12);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int day = 0; day < 7; ++day) {
        grid->addWidget(
            new KitText(
                QLatin1String(kMondayFirstLetters[std::size_t(day)]),
                {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false, .alignment = Qt::AlignCenter}),
            0, day);
        // Equal stretch keeps the columns the same width, so the letters stay above their days.
        grid->setColumnStretch(day, 1);
    }
    // Row 1 stays empty and serves as the gap between the letters and the days, which start in row
    // 2.
    grid->setRowMinimumHeight(1, 8);
    const QList<std::optional<DevotionalDayMark>> shown = places(_marks);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const int row = 2 + int(i / 7);
        grid->setRowMinimumHeight(row, kMonthPlaceHeight);
        if (shown[i])
            grid->addWidget(new DevotionalMonthDayCell(*shown[i]), row, int(i % 7));
    }
    column->addLayout(grid);
}

DevotionalMonthDayCell::DevotionalMonthDayCell(DevotionalDayMark mark, QWidget *parent)
    : QWidget(parent), _mark(std::move(mark))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMonthCellInset, kMonthCellInset, kMonthCellInset, kMonthCellInset);
    // Uses the member, since the parameter has already been moved from.
    layout->addWidget(new DevotionalDayCoin(_mark, kMonthCoin), 0, Qt::AlignCenter);
    setFixedHeight(kMonthPlaceHeight);
    setMinimumWidth(int(kMonthCoin) + 2 * kMonthCellInset);
}

void DevotionalMonthDayCell::paintEvent(QPaintEvent *)
{
    if (!isDevotionalToday(_mark))
        return;
    SmoothPainter painter(this);
    // The inset matches the layout's margins: a cell 60 wide and 54 high gets a tint of 52 by 46.
    painter.fillPath(
        roundedPath(rect().toRectF().adjusted(kMonthCellInset, kMonthCellInset, -kMonthCellInset, -kMonthCellInset),
                    CornerRadii::all(kMonthTodayRadius)),
        withAlpha(devotionalGreen(), kDevotionalTodayTint));
}

} // namespace lectorio
