/*
 * Lays out streak figures as two labelled rows and a progress bar for the month. The static
 * helpers turn numbers into text and a share, and the constructor feeds their results to the child
 * widgets once. Nothing updates them afterwards, so changed figures need a new widget.
 */
#include "features/devotional/presentation/widgets/devotional_streak_stats.h"

#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "features/devotional/presentation/widgets/devotional_ratio_bar.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

// The row has no parent until the caller adds it to a column, which then owns it. The stretch
// between label and value pushes the days to the right edge.
QHBoxLayout *streakFigureRow(const QString &icon, const QString &label, int days)
{
    auto *row = flushRow(nullptr, 0);
    row->addWidget(new KitIcon(icon, 18, &devotionalAmber), 0, Qt::AlignVCenter);
    row->addSpacing(8);
    row->addWidget(new KitText(label, {.font = kitFont(14, 600), .colour = &AppColors::textMuted, .wrap = false}), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(new KitText(DevotionalStreakStats::daysText(days),
                               {.font = kitFont(14, 800), .colour = &AppColors::text, .wrap = false}),
                   0, Qt::AlignVCenter);
    return row;
}

} // namespace

QString DevotionalStreakStats::daysText(int days)
{
    return days == 1 ? QStringLiteral("1 day") : QString::number(days) + QStringLiteral(" days");
}

// 12 banked days on the 14th give 12 / 14, about 0.86. The cast comes before the division, which
// would otherwise drop the fraction. The clamp holds the bar at full when monthDays exceeds the
// divisor, as with 3 days on day 0.
double DevotionalStreakStats::monthShare(const DevotionalStreakFigures &figures)
{
    const int gone = figures.dayOfMonth == 0 ? 1 : figures.dayOfMonth;
    return std::clamp(double(figures.monthDays) / gone, 0.0, 1.0);
}

// Prints the figures as given, without the substitution and the clamp of monthShare: day 0 reads
// "0 / 0 days completed".
QString DevotionalStreakStats::monthText(const DevotionalStreakFigures &figures)
{
    return QString::number(figures.monthDays) + QStringLiteral(" / ") + QString::number(figures.dayOfMonth) +
           QStringLiteral(" days completed");
}

DevotionalStreakStats::DevotionalStreakStats(DevotionalStreakFigures figures, Heading heading, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalStreakStats"));
    auto *column = flushColumn(this, 0);
    if (heading == Heading::shown) {
        column->addWidget(
            new KitText(QStringLiteral("Your streak"), {.font = kitFont(16, 800), .colour = &AppColors::text}));
        column->addSpacing(12);
    }
    column->addLayout(
        streakFigureRow(QStringLiteral("local_fire_department"), QStringLiteral("Current"), figures.current));
    column->addSpacing(10);
    column->addLayout(streakFigureRow(QStringLiteral("emoji_events"), QStringLiteral("Best"), figures.best));
    column->addSpacing(16);
    column->addWidget(
        new KitText(QStringLiteral("This month"), {.font = kitFont(13, 700), .colour = &AppColors::textMuted}));
    column->addSpacing(8);
    // The track colour is passed as a function like the fill colour, so the bar can ask for it
    // when it needs it.
    column->addWidget(new DevotionalRatioBar(monthShare(figures), 8, 6, &AppColors::primary,
                                             [] { return withAlpha(AppColors::textMuted(), 0.2); }));
    column->addSpacing(6);
    column->addWidget(new KitText(monthText(figures), {.font = kitFont(12), .colour = &AppColors::textMuted}));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace lectorio
