/*
 * Checks what the streak widgets show in three ways: pixels of rendered images, the texts found in
 * the widget tree, and static helpers called without a widget. The small functions at the top
 * build day marks, paint single coins onto the app background and collect texts, so the tests can
 * state expected colours and wording directly. Where whole sheets are tested, a seeded store
 * supplies the data. Pixel positions and distances are tied to the sizes each test sets, so a
 * change of layout or metrics has to be carried over to them.
 */
#include "devotional_views_fixture.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_day_coin.h"
#include "features/devotional/presentation/widgets/devotional_header_actions.h"
#include "features/devotional/presentation/widgets/devotional_month_calendar.h"
#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_ratio_bar.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "features/devotional/presentation/widgets/devotional_streak_stats.h"
#include "features/devotional/presentation/widgets/devotional_week_strip.h"
#include "platform/motion_preference.h"
#include "shared/widgets/pills/labeled_pill.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The weekday letter is a fixed "M" whatever the date, so marks built here are no use for checking
// letters.
DevotionalDayMark dayMark(const QDate &date, DevotionalDayState state, int doneSteps = 0)
{
    return {.date = QDateTime(date, QTime(0, 0)),
            .weekdayLetter = QStringLiteral("M"),
            .state = state,
            .doneSteps = doneSteps};
}

// Filling the image with the app background first matters because some coin colours are
// translucent: their pixels then equal what over() calculates. The image side is size cut to a
// whole number, so pass whole sizes.
QImage coinImage(const DevotionalDayMark &mark, double size = 32)
{
    const int side = static_cast<int>(size);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(AppColors::background());
    QPainter painter(&image);
    DevotionalDayCoin::paint(painter, QRectF(0, 0, size, size), mark);
    return image;
}

// Gives the opaque colour that a translucent one yields on the app background, to compare with a
// pixel read back from an image.
QColor over(const QColor &colour)
{
    return compositeOver(colour, AppColors::background());
}

// Texts come in the order of the widget tree, not by position on screen, and several tests compare
// the complete list. Once the root is shown, hidden texts are left out; for a root that was never
// shown, all texts are taken, since none of them is visible yet.
QStringList kitTexts(const QWidget &root)
{
    QStringList texts;
    for (const KitText *text : root.findChildren<KitText *>())
        if (text->isVisibleTo(&root) || !root.isVisible())
            texts.append(text->text());
    return texts;
}

// One kind with 0 days done out of 0 active days, for the case where there is nothing to report
// although a kind exists.
const QList<DevotionalKindStat> kNoStats = {{"Scripture", "menu_book_outlined", 0, 0}};

} // namespace

class DevotionalStreakViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void coinsDrawEachStateOfTheDay()
    {
        const QDate day(2026, 6, 12);
        const QColor green = devotionalGreen();
        // A banked past day: the green disc with a white check inside a full green ring.
        const QImage banked = coinImage(dayMark(day, DevotionalDayState::done, 1));
        // In a 32 pixel coin this point lies above the check mark but inside the disc, so it must
        // be plain green.
        QVERIFY(nearColour(banked.pixelColor(16, 5), green));
        QVERIFY(areaHolds(banked, QRect(8, 8, 16, 16), Qt::white, 12));
        // The four points are the left, right, top and bottom edges of the ring. Testing all of
        // them shows that the ring is closed; a partly drawn ring would miss at least one.
        for (const QPoint ring : {QPoint(1, 16), QPoint(30, 16), QPoint(16, 1), QPoint(16, 30)})
            QVERIFY2(nearColour(banked.pixelColor(ring), green, 24), qPrintable(QString::number(ring.x())));

        // A missed day: its number muted in an empty track at 24 %.
        const QImage missed = coinImage(dayMark(day, DevotionalDayState::missed));
        QVERIFY(nearColour(missed.pixelColor(1, 16), over(withAlpha(AppColors::textMuted(), 0.24)), 10));
        QVERIFY(!areaHolds(missed, missed.rect(), green, 30));
        QVERIFY(areaHolds(missed, QRect(8, 8, 16, 16), AppColors::textMuted(), 12));

        // A future day: the number at 50 % in a 16 % track.
        const QImage future = coinImage(dayMark(day.addDays(10), DevotionalDayState::future));
        QVERIFY(nearColour(future.pixelColor(1, 16), over(withAlpha(AppColors::textMuted(), 0.16)), 10));
        QVERIFY(areaHolds(future, QRect(8, 8, 16, 16), over(withAlpha(AppColors::textMuted(), 0.5)), 12));
        // The muted colour at full strength must not appear here, as it does for a missed day.
        // Without this check a future day drawn like a missed one could go unnoticed.
        QVERIFY(!areaHolds(future, QRect(8, 8, 16, 16), AppColors::textMuted(), 6));

        // Today after a step is the green disc as well.
        const QImage todayDone = coinImage(dayMark(day, DevotionalDayState::todayDone, 1));
        QVERIFY(nearColour(todayDone.pixelColor(16, 5), green));
    }

    // The tint belongs to the cell around the coin, so this test renders the whole cell instead of
    // painting a coin alone.
    void todayBeforeAnyStepIsItsNumberInAGreenTintedCell()
    {
        DevotionalWeekDayCell cell(dayMark(QDate(2026, 6, 18), DevotionalDayState::todayPending));
        cell.resize(60, 72);
        const QImage image = renderedOnBackground(cell, AppColors::background());
        const QColor tinted = over(withAlpha(devotionalGreen(), kDevotionalTodayTint));
        // Three pixels below the top edge and halfway across, this point is clear of the coin and
        // of the rounded corners.
        QVERIFY(nearColour(image.pixelColor(30, 3), tinted, 6));
        // The rounded corner (radius 16) leaves the very corner untinted.
        QVERIFY(nearColour(image.pixelColor(0, 0), AppColors::background(), 6));
        const auto *coin = cell.findChild<DevotionalDayCoin *>();
        QVERIFY(coin);
        // The geometry is relative to the coin's parent; it serves as image coordinates because
        // the image shows the cell from its own origin.
        const QRect coinArea = coin->geometry();
        QVERIFY(areaHolds(image, coinArea.adjusted(8, 8, -8, -8), AppColors::text(), 16));
        // Solid green would mean the day is drawn as done. The faint tint behind the number is far
        // enough from it not to match.
        QVERIFY(!areaHolds(image, coinArea, devotionalGreen(), 30));
    }

    // Leading blanks equal the weekday of the first minus 1, and the total is rounded up to whole
    // weeks. November 2026 starts on a Sunday: 6 blanks and 30 days make 36, so 42 places.
    // February 2027 starts on a Monday with 28 days and fits exactly into 28, with no spare row.
    void theMonthGridStartsOnMonday_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("title");
        QTest::newRow("June 2026 starts on a Monday") << QDate(2026, 6, 1) << 0 << 35 << "June 2026";
        QTest::newRow("November 2026 starts on a Sunday") << QDate(2026, 11, 1) << 6 << 42 << "November 2026";
        QTest::newRow("February 2027") << QDate(2027, 2, 1) << 0 << 28 << "February 2027";
    }
    void theMonthGridStartsOnMonday()
    {
        QFETCH(QDate, month);
        QFETCH(int, leading);
        QFETCH(int, places);
        QFETCH(QString, title);
        // The fourth of the month serves as today; the grid has to depend on the month alone, not
        // on the day within it.
        const QList<DevotionalDayMark> marks =
            devotionalMonthMarks({}, {}, QDateTime(month.addDays(3), QTime(9, 0)), {});
        const QList<std::optional<DevotionalDayMark>> grid = DevotionalMonthCalendar::places(marks);
        QCOMPARE(grid.size(), places);
        for (int i = 0; i < leading; ++i)
            QVERIFY(!grid[i]);
        QCOMPARE(grid[leading]->date.date(), month);
        // Together with the blank check above, the number of filled places proves that the places
        // after the last day are empty too.
        QCOMPARE(std::count_if(grid.cbegin(), grid.cend(), [](const auto &place) { return bool(place); }),
                 qsizetype(month.daysInMonth()));
        QCOMPARE(DevotionalMonthCalendar::title(marks), title);

        DevotionalMonthCalendar calendar(marks);
        const QStringList texts = kitTexts(calendar);
        QCOMPARE(texts.first(), title);
        // The title comes first in the tree, followed by the seven weekday letters, hence the
        // slice from index 1.
        QCOMPARE(texts.mid(1, 7).join(' '), QStringLiteral("M T W T F S S"));
        // Blank places get no cell widget, so the number of cells is the number of days and not
        // the size of the grid.
        QCOMPARE(calendar.findChildren<DevotionalMonthDayCell *>().size(), month.daysInMonth());
    }

    // The title and the first weekday are taken from the marks, so an empty list has to be handled
    // before either is needed. The calendar then has no children and takes no height.
    void anEmptyCalendarDrawsNothing()
    {
        DevotionalMonthCalendar calendar({});
        QVERIFY(calendar.findChildren<QWidget *>().isEmpty());
        QCOMPARE(calendar.sizeHint().height(), 0);
        QVERIFY(DevotionalMonthCalendar::places({}).isEmpty());
    }

    // Only 1 takes the singular; 0 reads "0 days".
    void streakFiguresReadAsDays_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "1 day";
        QTest::newRow("none") << 0 << "0 days";
        QTest::newRow("many") << 12 << "12 days";
    }
    void streakFiguresReadAsDays()
    {
        QFETCH(int, days);
        QFETCH(QString, text);
        QCOMPARE(DevotionalStreakStats::daysText(days), text);
        // Current and best streak get the same value, so the text is found whichever of the two
        // figures shows it.
        DevotionalStreakStats stats({.current = days, .best = days, .monthDays = 0, .dayOfMonth = 0});
        QVERIFY(kitTexts(stats).contains(text));
    }

    void theMonthBarComparesBankedDaysWithTheDaysGoneBy()
    {
        QCOMPARE(DevotionalStreakStats::monthShare({.monthDays = 12, .dayOfMonth = 14}), 12.0 / 14);
        // A day of month of 0 must not lead to a division by zero; 3 banked days then give a full
        // bar, 1.0.
        QCOMPARE(DevotionalStreakStats::monthShare({.monthDays = 3, .dayOfMonth = 0}), 1.0);
        QCOMPARE(DevotionalStreakStats::monthText({.monthDays = 12, .dayOfMonth = 14}),
                 QStringLiteral("12 / 14 days completed"));

        // The first of July, banked: a full bar reading 1 / 1.
        SeededStreak streak(QDateTime(QDate(2026, 7, 1), QTime(8, 0)), {1});
        DevotionalStatsSheetContent sheet(*streak.store, 1, 1);
        const auto *stats = sheet.findChild<DevotionalStreakStats *>();
        QVERIFY(stats);
        QVERIFY(kitTexts(*stats).contains(QStringLiteral("1 / 1 days completed")));
        QCOMPARE(stats->findChild<DevotionalRatioBar *>()->value(), 1.0);
        QVERIFY(kitTexts(*stats).contains(QStringLiteral("1 day")));
    }

    void headerActionsShowStreakOnlyWithItsAction()
    {
        int streakTaps = 0;
        int customizeTaps = 0;
        // An empty first callback means there is nothing to open, so the streak pill is left out
        // and just "Customize" remains.
        DevotionalHeaderActions railLayout({}, [&] { ++customizeTaps; });
        QList<LabeledPill *> pills = railLayout.findChildren<LabeledPill *>();
        QCOMPARE(pills.size(), 1);
        QCOMPARE(pills.first()->accessibleName(), QStringLiteral("Customize"));

        DevotionalHeaderActions both([&] { ++streakTaps; }, [&] { ++customizeTaps; });
        // The pills need a layout pass before their positions mean anything; the sorting and the
        // gap check below depend on it.
        both.adjustSize();
        pills = both.findChildren<LabeledPill *>();
        QCOMPARE(pills.size(), 2);
        // findChildren follows the order of the object tree, so sorting by x is what makes index 0
        // the left pill.
        std::sort(pills.begin(), pills.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        QCOMPARE(pills[0]->accessibleName(), QStringLiteral("Streak"));
        // QRect::right() is left + width - 1, one less than the true edge, hence the extra - 1. A
        // pill at 0 with width 50 has right() 49; the next one at 58 gives 58 - 49 - 1 = 8.
        QCOMPARE(pills[1]->x() - pills[0]->geometry().right() - 1, 8);
        QTest::mouseClick(pills[0], Qt::LeftButton);
        QTest::mouseClick(pills[1], Qt::LeftButton);
        QCOMPARE(streakTaps, 1);
        QCOMPARE(customizeTaps, 1);
    }

    void theStatsSheetGathersItsPartsInOrder()
    {
        // Today, the 18th, is still open, so the current streak is 15 to 17, 3 days. The run from
        // 1 to 3 is equally long, and all six days count against the 18 gone by.
        SeededStreak streak(QDateTime(QDate(2026, 6, 18), QTime(9, 30)), {1, 2, 3, 15, 16, 17});
        DevotionalStatsSheetContent sheet(*streak.store, 0, 1);
        sheet.resize(420, sheet.heightForWidth(420));
        // Showing the sheet lets its layouts place the parts; the comparison of y positions below
        // would otherwise work on unplaced widgets.
        sheet.show();
        QWidget *column = sheet.column();
        // The title is searched among direct children because the sections below hold texts of
        // their own deeper in the tree.
        const QList<QWidget *> parts = {column->findChild<KitText *>(QString(), Qt::FindDirectChildrenOnly),
                                        column->findChild<DevotionalMonthCalendar *>(),
                                        column->findChild<DevotionalStreakStats *>(),
                                        column->findChild<DevotionalByStepSection *>()};
        // This check has to come before the parts are dereferenced, because findChild returns null
        // when a part is absent.
        for (QWidget *part : parts)
            QVERIFY(part);
        QCOMPARE(static_cast<KitText *>(parts[0])->text(), QStringLiteral("Your streak"));
        for (qsizetype i = 1; i < parts.size(); ++i)
            QVERIFY(parts[i]->y() > parts[i - 1]->y());
        QVERIFY(kitTexts(*parts[2]).contains(QStringLiteral("3 days")));
        QVERIFY(kitTexts(*parts[2]).contains(QStringLiteral("6 / 18 days completed")));
        QVERIFY(kitTexts(*parts[3]).contains(QStringLiteral("Over 6 active days")));
        QVERIFY(kitTexts(*parts[3]).contains(QStringLiteral("100%")));
    }

    // The text and the bar treat excess differently: 4 of 3 reads 133%, but the bar stops at 1.0.
    // 0 of 0 must give 0% instead of dividing by zero, and 1 of 8 is 12.5, which rounds up to 13%.
    void progressHeaderPercent_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("drawn");
        QTest::newRow("0 of 0") << 0 << 0 << "0%" << 0.0;
        QTest::newRow("2 of 3") << 2 << 3 << "67%" << 2.0 / 3;
        QTest::newRow("1 of 8 rounds half away from zero") << 1 << 8 << "13%" << 0.125;
        QTest::newRow("more done than the total") << 4 << 3 << "133%" << 1.0;
    }
    void progressHeaderPercent()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, text);
        QFETCH(double, drawn);
        // With animations off at construction the bar starts at its final value, so drawnProgress
        // can be compared at once.
        MotionPreference::instance().setAnimationsDisabled(true);
        DevotionalProgressHeader header(done, total);
        // The preference is shared by the whole process. It has to be switched back on here,
        // before any check can leave the test early, because the next test expects the bar to
        // animate.
        MotionPreference::instance().setAnimationsDisabled(false);
        QCOMPARE(kitTexts(header), (QStringList{"Today's Progress", text}));
        const auto *bar = header.findChild<DevotionalProgressBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->drawnProgress(), drawn);
        const DevotionalStripePainter stripes{.progress = drawn, .phase = 0.3};
        // Nothing drawn means no stripes; any progress above 0 must yield some.
        QCOMPARE(stripes.lightStripes(QSizeF(300, 8)).isEmpty(), drawn == 0);
    }

    void theBarEasesInAndItsStripesDriftOnePeriodPerCycle()
    {
        DevotionalProgressBar bar(2.0 / 3);
        QCOMPARE(bar.phase().duration(), std::chrono::milliseconds(2400));
        QVERIFY(bar.phase().isRepeating());
        // Read right after construction, the bar must still be on its way to two thirds. The wait
        // below then allows it up to 3 seconds to arrive.
        QVERIFY(bar.drawnProgress() < 2.0 / 3);
        QVERIFY(QTest::qWaitFor([&] { return qFuzzyCompare(bar.drawnProgress(), 2.0 / 3); }, 3000));

        const QSizeF box(300, 8);
        const auto at = [&](double phase) {
            return DevotionalStripePainter{.progress = 1, .phase = phase}.lightStripes(box);
        };
        const QList<QPolygonF> start = at(0);
        const QList<QPolygonF> half = at(0.5);
        const QList<QPolygonF> end = at(1.0);
        // One cycle of the phase moves the pattern by its period of 26, so half a cycle moves it
        // by 13.
        QCOMPARE(half.first().first().x() - start.first().first().x(), 13.0);
        QCOMPARE(end.first().first().x() - start.first().first().x(), 26.0);
        // One period later the pattern stands where the next stripe stood: no visible jump.
        QCOMPARE(end.first().first().x(), start[1].first().x());
        const QPolygonF stripe = start.first();
        // The stripe's side goes 8 to the right while it climbs 8, the height of the box, which
        // makes a slant of 45 degrees. Its top edge is 9 wide.
        QCOMPARE(stripe[1] - stripe[0], QPointF(8, -8));
        QCOMPARE(stripe[2].x() - stripe[1].x(), 9.0);
        // Dark stripes start half a period after the light ones. Measured from a light stripe at 0
        // with width 9, the dark one begins at 13 and the next light one at 26.
        const QList<QPolygonF> dark = DevotionalStripePainter{.progress = 1, .phase = 0}.darkStripes(box);
        QCOMPARE(dark.first().first().x() - stripe.first().x(), 13.0);
        QVERIFY(DevotionalStripePainter{.phase = 0.1}.shouldRepaint(DevotionalStripePainter{.phase = 0.2}));
        QVERIFY(!DevotionalStripePainter{.phase = 0.1}.shouldRepaint(DevotionalStripePainter{.phase = 0.1}));
    }

    // Without active days there is no share to work out, so neither a kind's name nor a bar
    // appears, just the heading, today's figure and the encouragement. An empty list of kinds has
    // to give the same three texts.
    void byStepWithoutActivityEncouragesOnly()
    {
        DevotionalByStepSection section(kNoStats, 0, 1);
        QCOMPARE(kitTexts(section), (QStringList{"BY STEP · LAST 30 DAYS", "Today 0/1",
                                                 "Finish steps day by day and this report will show how often each "
                                                 "one gets done."}));
        QVERIFY(section.findChildren<DevotionalRatioBar *>().isEmpty());
        DevotionalByStepSection none({}, 2, 3);
        QVERIFY(kitTexts(none).contains(QStringLiteral("Today 2/3")));
        QCOMPARE(kitTexts(none).size(), 3);
    }

    // Active days are the divisor of the share, so rows here need at least 1. The row with 0 of 5
    // shows that a kind never done is still listed, with 0%, once there was any activity.
    void byStepShowsEachKindsShare_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("activeDays");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("footnote");
        QTest::newRow("one active day") << 1 << 1 << "100%"
                                        << "Over 1 active day";
        QTest::newRow("two of three") << 2 << 3 << "67%"
                                      << "Over 3 active days";
        QTest::newRow("none of five") << 0 << 5 << "0%"
                                      << "Over 5 active days";
    }
    void byStepShowsEachKindsShare()
    {
        QFETCH(int, days);
        QFETCH(int, activeDays);
        QFETCH(QString, percent);
        QFETCH(QString, footnote);
        DevotionalByStepSection section({{"Scripture", "menu_book_outlined", days, activeDays}}, 1, 1);
        const QStringList texts = kitTexts(section);
        QCOMPARE(texts, (QStringList{"BY STEP · LAST 30 DAYS", "Today 1/1", "Scripture", percent, footnote}));
        // The bar gets the exact share while the text is rounded: 2 of 3 reads 67%, but the bar
        // holds 2.0 / 3.
        QCOMPARE(section.findChild<DevotionalRatioBar *>()->value(), double(days) / activeDays);
    }
};

LECTORIO_TEST(DevotionalStreakViewsTest)
#include "devotional_streak_views_test.moc"
