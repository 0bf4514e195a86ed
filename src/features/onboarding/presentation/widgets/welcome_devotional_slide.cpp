/*
 * Builds a fixed sample day out of the devotional feature's own widgets. Two functions supply the
 * week and the journey as plain data, _JourneyPreview lays them out in a panel, and the slide puts
 * the header above that panel in a scroll. The week, the streak and the progress count are set
 * separately, so a change to the sample day has to be carried to each of them.
 */
#include "features/onboarding/presentation/widgets/welcome_devotional_slide.h"

#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_step_tile.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/devotional_week_strip.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/feature_tour_slide_header.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kDevotionalSlideMaxWidth = 460;

} // namespace

QList<DevotionalDayMark> welcomeDevotionalWeek()
{
    // Indexed by the day counted from Monday, so the order and the seven entries must match the
    // loop below.
    static const char *const kLetters[] = {"M", "T", "W", "T", "F", "S", "S"};
    const QDateTime monday(QDate(2026, 1, 5), QTime(0, 0));
    QList<DevotionalDayMark> week;
    for (int day = 0; day < 7; ++day) {
        // Day 3 is Thursday: days 0 to 2 are done with 1 of 1 steps, day 3 is pending with 0 of 1,
        // and days 4 to 6 lie ahead.
        const DevotionalDayState state = day < 3    ? DevotionalDayState::done
                                         : day == 3 ? DevotionalDayState::todayPending
                                                    : DevotionalDayState::future;
        // Whole days are added as seconds to local midnight: day 3 adds 259,200 seconds and gives
        // Thursday 8 January.
        week.append({.date = monday.addSecs(qint64(day) * 24 * 3600),
                     .weekdayLetter = QString::fromLatin1(kLetters[day]),
                     .state = state,
                     .doneSteps = day < 3 ? 1 : 0,
                     .goal = 1});
    }
    return week;
}

QList<DevotionalStep> welcomeDevotionalJourney()
{
    DevotionalStep scripture;
    scripture.id = QStringLiteral("scripture");
    scripture.kind = DevotionalStepKind::scripture;
    scripture.title = QStringLiteral("Scripture");
    scripture.toolLabel = QStringLiteral("Psalm 23");
    scripture.minutes = 4;
    scripture.icon = QStringLiteral("menu_book");
    scripture.route = QStringLiteral("/bible");
    return {scripture};
}

// Comes back without a parent; the layout it is added to takes it over.
QWidget *_DevotionalHeader()
{
    return new FeatureTourSlideHeader(
        QStringLiteral("local_fire_department"), QStringLiteral("Where to Start?"),
        QStringLiteral("Try out our devotional page \u2014 the day's Scripture reading, from the plan you choose. Tap a "
                       "verse for its commentaries, hold a word for its Greek or Hebrew, and finish the reading to keep "
                       "your streak alive."));
}

_JourneyPreview::_JourneyPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JourneyPreview"));
    auto *outer = flushColumn(this);
    auto *card = new DecoratedBox(&featureTourPanelDecoration);
    outer->addWidget(card);
    auto *column = paddedColumn(card, QMargins(14, 14, 14, 8), 0);
    auto *top = new QHBoxLayout;
    // The streak is longer than the three done days in the strip below, so it has to reach back
    // before that Monday.
    top->addWidget(new DevotionalStreakChips(6, 60), 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(new KitText(QStringLiteral("Devotional"),
                               {.font = kitFont(13, 800), .colour = &AppColors::textSecondary, .wrap = false}),
                   0, Qt::AlignVCenter);
    column->addLayout(top);
    column->addSpacing(6);
    column->addWidget(new DevotionalWeekStrip(welcomeDevotionalWeek()));
    column->addSpacing(14);
    const QList<DevotionalStep> journey = welcomeDevotionalJourney();
    // The total is taken from the list and follows it when steps are added; now it reads 0 of 1.
    column->addWidget(new DevotionalProgressHeader(0, int(journey.size())));
    column->addSpacing(12);
    // A day on which no step is done yet: the first is current, the rest locked.
    for (int i = 0; i < journey.size(); ++i) {
        // With the single step, i = 0 is current, first and last at once. In a list of three,
        // index 2 would be locked and last.
        DevotionalStepTileState state;
        state.current = i == 0;
        state.locked = i > 0;
        state.isFirst = i == 0;
        state.isLast = i == journey.size() - 1;
        auto *tile = new DevotionalStepTile(journey[i], state);
        // The list only refers to the tiles; the layout gives each one the parent that deletes it.
        _tiles.append(tile);
        column->addWidget(tile);
    }
}

WelcomeDevotionalSlide::WelcomeDevotionalSlide(QWidget *parent) : QWidget(parent), _preview(new _JourneyPreview)
{
    setObjectName(QStringLiteral("WelcomeDevotionalSlide"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    column->addWidget(_DevotionalHeader());
    column->addSpacing(18);
    column->addWidget(_preview);
    TourSlideScroll::filling(this, content, kDevotionalSlideMaxWidth, QMargins(24, 20, 24, 28));
}

} // namespace lectorio
