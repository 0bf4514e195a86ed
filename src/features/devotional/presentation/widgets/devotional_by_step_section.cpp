/*
 * Draws a report of how often each kind of step was done, under a heading with today's count. The
 * constructor takes the number of active days from the stats and uses it to choose between a
 * prompt and one row per stat with a footnote. Each row computes its share once and feeds it to
 * both the bar and the percentage, so the two agree. The widget is filled once and listens to
 * nothing, so new figures need a new widget.
 */
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"

#include "features/devotional/presentation/widgets/devotional_ratio_bar.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Fixed widths for the label and the percentage make the bars start and end at the same place in
// each row; the bar takes what is left between them.
constexpr int kByStepLabelBox = 96;
constexpr int kByStepPercentBox = 38;

// The row is returned without a parent; adding it to the section's column gives it one, and the
// widgets in it follow.
QHBoxLayout *byStepRow(const DevotionalKindStat &stat)
{
    auto *row = flushRow(nullptr, 0);
    auto *label = new QWidget;
    label->setFixedWidth(kByStepLabelBox);
    auto *labelRow = flushRow(label, 0);
    labelRow->addWidget(new KitIcon(stat.icon, 16, &AppColors::textSecondary), 0, Qt::AlignVCenter);
    labelRow->addSpacing(8);
    labelRow->addWidget(new KitText(stat.label, {.font = kitFont(13), .colour = &AppColors::text, .wrap = false}), 1,
                        Qt::AlignVCenter);
    row->addWidget(label, 0, Qt::AlignVCenter);
    const double share = DevotionalByStepSection::shareOf(stat);
    row->addWidget(
        new DevotionalRatioBar(share, 6, 4, &AppColors::primary, [] { return withAlpha(AppColors::textMuted(), 0.2); }),
        1, Qt::AlignVCenter);
    row->addSpacing(8);
    auto *percent = new KitText(devotionalPercentText(share), {.font = kitFont(12, 700),
                                                               .colour = &AppColors::text,
                                                               .wrap = false,
                                                               .alignment = Qt::AlignRight | Qt::AlignVCenter});
    percent->setFixedWidth(kByStepPercentBox);
    row->addWidget(percent, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// The first stat speaks for the whole list, so the stats should all cover the same active days.
int DevotionalByStepSection::activeDaysOf(const QList<DevotionalKindStat> &stats)
{
    return stats.isEmpty() ? 0 : stats.first().activeDays;
}

double DevotionalByStepSection::shareOf(const DevotionalKindStat &stat)
{
    // The cast comes before the division: 3 days out of 4 give 0.75, where integer division would
    // give 0. The test keeps a stat without active days from dividing by zero.
    return stat.activeDays == 0 ? 0.0 : double(stat.days) / stat.activeDays;
}

QString DevotionalByStepSection::footnote(int activeDays)
{
    if (activeDays == 1)
        return QStringLiteral("Over 1 active day");
    return QStringLiteral("Over ") + QString::number(activeDays) + QStringLiteral(" active days");
}

DevotionalByStepSection::DevotionalByStepSection(QList<DevotionalKindStat> stats, int todayDone, int todayTotal,
                                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalByStepSection"));
    auto *column = flushColumn(this, 0);
    auto *header = flushRow(nullptr);
    header->addWidget(new KitText(QStringLiteral("BY STEP · LAST 30 DAYS"),
                                  {.font = kitFont(11, 700, 0.6), .colour = &AppColors::textMuted, .wrap = false}),
                      0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(new KitText(QStringLiteral("Today ") + QString::number(todayDone) + QLatin1Char('/') +
                                      QString::number(todayTotal),
                                  {.font = kitFont(12, 700), .colour = &AppColors::primary, .wrap = false}),
                      0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addSpacing(12);
    const int activeDays = activeDaysOf(stats);
    // Covers both an empty list and a first stat without active days; no rows are drawn in either
    // case.
    if (activeDays == 0) {
        column->addWidget(new KitText(
            QStringLiteral("Finish steps day by day and this report will show how often each one gets done."),
            {.font = kitFont(13), .colour = &AppColors::textMuted, .lineHeight = 1.4}));
    } else {
        for (const DevotionalKindStat &stat : stats) {
            column->addLayout(byStepRow(stat));
            column->addSpacing(10);
        }
        // Together with the 10 left after the last row, this puts 14 above the footnote.
        column->addSpacing(4);
        column->addWidget(new KitText(footnote(activeDays), {.font = kitFont(12), .colour = &AppColors::textMuted}));
    }
    // No fixed height: it would cap the wrapping note at the one line of its size hint.
}

} // namespace lectorio
