/*
 * Shows the streak's figures in a modal sheet that is as tall as its content and scrolls when it
 * gets less room. The column is filled once from the streak store and connects to none of its
 * signals, so an open sheet keeps the numbers it opened with. The content widget has no layout: it
 * sizes its scroll area by hand and answers height questions from the column's layout.
 */
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"

#include "features/devotional/application/devotional_kind_stats.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_month_calendar.h"
#include "features/devotional/presentation/widgets/devotional_streak_stats.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kStatsSheetSide = 20;
constexpr int kStatsSheetTop = 4;
constexpr int kStatsSheetBottom = 24;

// Returns the column without a parent; the caller has to hand it to an owner, which the scroll
// area becomes through setWidget.
QWidget *statsSheetColumn(const DevotionalStreakStore &streak, int done, int total)
{
    // The store's clock is read once, so the step report, the days counted in the month and the
    // day of the month refer to the same moment even around midnight.
    const QDateTime now = streak.now();
    const QList<DevotionalKindStat> stats = devotionalKindStats(streak.dayStepIds(), now);
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("DevotionalStatsSheetColumn"));
    auto *layout = paddedColumn(column, QMargins(kStatsSheetSide, kStatsSheetTop, kStatsSheetSide, kStatsSheetBottom), 0);
    layout->addWidget(
        new KitText(QStringLiteral("Your streak"), {.font = kitFont(16, 700), .colour = &AppColors::text}));
    layout->addSpacing(16);
    layout->addWidget(new DevotionalMonthCalendar(streak.monthMarks()));
    layout->addSpacing(20);
    // The days banked this month go in next to the day of the month: on the 12th with 9 days
    // banked, monthDays is 9 and dayOfMonth is 12.
    layout->addWidget(new DevotionalStreakStats({.current = streak.currentStreak(),
                                                 .best = streak.longestStreak(),
                                                 .monthDays = devotionalDaysBankedInMonth(streak.bankedDays(), now),
                                                 .dayOfMonth = now.date().day()},
                                                DevotionalStreakStats::Heading::left));
    layout->addSpacing(24);
    layout->addWidget(new DevotionalByStepSection(stats, done, total));
    return column;
}

} // namespace

DevotionalStatsSheetContent::DevotionalStatsSheetContent(const DevotionalStreakStore &streak, int done, int total,
                                                         QWidget *parent)
    : QWidget(parent), _scroll(new QScrollArea(this)), _column(statsSheetColumn(streak, done, total))
{
    setObjectName(QStringLiteral("DevotionalStatsSheet"));
    QScrollArea *scroll = _scroll;
    makeFramelessVerticalScroll(*scroll);
    scroll->setWidget(_column);
    // After setWidget, which turns the fill on: the sheet's surface shows through.
    _column->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // The Preferred height lets the sheet give less than the hint, and the scroll area then covers
    // the rest. The flag agrees with hasHeightForWidth, which returns true.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Nothing else gives the scroll area its size, so without this it would not follow the sheet.
void DevotionalStatsSheetContent::resizeEvent(QResizeEvent *)
{
    _scroll->setGeometry(rect());
}

// Asks the column's layout and not the scroll area, whose own size hint is capped and would make a
// long column look shorter than it is. The column therefore must have a layout.
int DevotionalStatsSheetContent::heightForWidth(int width) const
{
    const QLayout *layout = _column->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

// The height belongs to the width of 420; for another width, heightForWidth gives the matching
// one.
QSize DevotionalStatsSheetContent::sizeHint() const
{
    return {420, heightForWidth(420)};
}

// The streak reference is used up before the co_await. Keep it so: after the suspension the
// caller's store may be gone.
QCoro::Task<> showDevotionalStatsSheet(QPointer<QWidget> context, int done, const DevotionalStreakStore &streak,
                                       int total)
{
    if (!context)
        co_return;
    ModalSheetOptions options;
    options.background = AppColors::surface();
    options.maxHeightFraction = 0.85;
    // Built now, from what the store holds as the sheet opens.
    QWidget *content = new DevotionalStatsSheetContent(streak, done, total);
    // The builder returns the widget made above instead of making a new one, so it serves a single
    // call.
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(
        std::move(context), [content](ModalSheet &) -> QWidget * { return content; }, options);
    co_await std::move(sheet);
}

} // namespace lectorio
