/*
 * Opens the streak celebration and the statistics sheet in a real window, checks their content and
 * how they close, and saves screenshots of them and of a board of the separate devotional widgets.
 * Streak data comes from a seeded store with its clock fixed at one Thursday, so marks and counts
 * do not depend on the day of the run. Each sheet is awaited by a small detached coroutine that
 * adds to a counter once the sheet is closed, and the tests turn the event loop until that counter
 * moves. Reduced motion is a process-wide setting that has to be set before the widgets are built
 * and is reset after each test.
 */
#include "support/booted_window.h"
#include "devotional_views_fixture.h"
#include "features/devotional/application/devotional_kind_stats.h"
#include "services/devotional/progress/devotional_step.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_day_coin.h"
#include "features/devotional/presentation/widgets/devotional_header_actions.h"
#include "features/devotional/presentation/widgets/devotional_month_calendar.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "features/devotional/presentation/widgets/devotional_step_tile.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/devotional_streak_stats.h"
#include "features/devotional/presentation/widgets/devotional_week_strip.h"
#include "features/devotional/presentation/widgets/streak_fire_rive.h"
#include "platform/motion_preference.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Thursday 18 June 2026, before any step; banked earlier in June: 12 days.
const QDateTime kScreensNow(QDate(2026, 6, 18), QTime(9, 30));
// The gaps matter: the longest run is 1 to 5, five days, and the latest is 15 to 17, which ends
// the day before the fixed clock's date.
const QList<int> kJuneBanked = {1, 2, 3, 4, 5, 8, 9, 11, 12, 15, 16, 17};

using ScreenWindow = DevotionalScreenWindow;

// Saves the window with its sheet open, then closes the sheet: the caller's wait ends once.
void saveAndCloseSheet(ScreenWindow &screen, const QString &name, const int &closed)
{
    // A failed QVERIFY returns from this helper but not from its caller. Both callers make this
    // their last statement, so nothing runs on after a failure. The picture has to be taken before
    // the sheet is closed.
    QVERIFY(saveSettledShot(screen.window, name));
    screen.sheet()->close();
    // The counter is taken by reference so that this wait sees the coroutine's change to it. It
    // must still be 0 on entry, since the wait looks for exactly 1.
    QVERIFY(QTest::qWaitFor([&] { return closed == 1; }, 3000));
}

// The window pointer and the marks are taken by value, so the coroutine holds its own copies while
// it is suspended. The counter is a plain pointer, and the int behind it must outlive the await.
// It grows only after the await returns, so it counts answers, not openings.
QCoro::Task<> countCelebrationClose(QPointer<QWidget> context, QList<DevotionalDayMark> marks, int streak, int *closed)
{
    co_await showDevotionalStreakCelebration(std::move(context), std::move(marks), streak);
    ++*closed;
}

// The store is not copied, so it must stay alive for as long as the sheet may read it.
QCoro::Task<> countStatsClose(QPointer<QWidget> context, const DevotionalStreakStore *streak, int *closed)
{
    co_await showDevotionalStatsSheet(std::move(context), 0, *streak, 1);
    ++*closed;
}

// Puts a small caption above a widget for the screenshot. The box starts without a parent and
// takes over the piece and the label through its layout; the layout the caller adds it to gives it
// an owner.
QWidget *titled(const QString &title, QWidget *piece)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *label = new KitText(title, {.font = kitFont(11, 700, 0.6), .colour = &AppColors::textMuted, .wrap = false});
    column->addWidget(label);
    column->addWidget(piece);
    // The caption does not wrap, so a piece narrower than its caption, such as a small chip, would
    // otherwise cut it off.
    box->setMinimumWidth(label->sizeHint().width());
    return box;
}

} // namespace

class DevotionalStreakScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and data row, also after one that failed early, so animations
    // switched off in one test cannot leak into the next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    // Just the count of 1 has its own wording; 0 takes the same form as larger numbers.
    void theCelebrationTitlesTheStreak_data()
    {
        QTest::addColumn<int>("streak");
        QTest::addColumn<QString>("title");
        QTest::newRow("first day") << 1 << "1 Day Streak";
        QTest::newRow("third day") << 3 << "3 Daily Streak";
        QTest::newRow("none") << 0 << "0 Daily Streak";
    }
    void theCelebrationTitlesTheStreak()
    {
        QFETCH(int, streak);
        QFETCH(QString, title);
        QCOMPARE(DevotionalStreakCelebration::title(streak), title);
    }

    void everyWayOfClosingTheCelebrationAnswersOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the ×") << "close";
        QTest::newRow("the button") << "again";
        QTest::newRow("a dismissal") << "escape";
    }
    void everyWayOfClosingTheCelebrationAnswersOnce()
    {
        QFETCH(QString, how);
        ScreenWindow screen(QSize(420, 860));
        screen.show();
        SeededStreak streak(kScreensNow, {16, 17});
        // Storing a step is asynchronous and is run to its end here, because the week marks and
        // the current streak are read right after it.
        QVERIFY(runToEnd(streak.store->setStepDone(QStringLiteral("scripture"))));
        int closed = 0;
        startDetached(
            countCelebrationClose(&screen.window, streak.store->weekMarks(), streak.store->currentStreak(), &closed));
        // Looked up without turning the event loop, so the coroutine must have created the
        // celebration before it first suspends.
        auto *celebration = screen.window.findChild<DevotionalStreakCelebration *>();
        QVERIFY(celebration);
        QVERIFY(QTest::qWaitFor([&] { return celebration->isVisible(); }, 2000));
        // Escape is sent to the sheet itself, while the other two ways tap a child found by its
        // object name. Renaming either child breaks the lookup.
        if (how == QLatin1String("escape"))
            QTest::keyClick(screen.sheet(), Qt::Key_Escape);
        else
            tap(celebration->findChild<QWidget *>(how == QLatin1String("close") ? "DevotionalCelebrationClose"
                                                                                : "DevotionalCelebrationAgain"));
        QVERIFY(QTest::qWaitFor([&] { return closed == 1; }, 3000));
        // Waiting until the sheet is gone gives a second answer time to arrive during the
        // teardown; the comparison that follows would then see 2.
        QVERIFY(QTest::qWaitFor([&] { return !screen.sheet(); }, 3000));
        QCOMPARE(closed, 1);
    }

    void theFlameScalesInOrStandsStillWhenMotionIsReduced()
    {
        DevotionalStreakCelebration moving({}, 2, {});
        // Read before the event loop turns, so this is the starting scale. The wait that follows
        // compares exactly, so the animation must land on 1.0 itself and not merely near it.
        QCOMPARE(moving.flameScale(), 0.5);
        QVERIFY(QTest::qWaitFor([&] { return moving.flameScale() == 1.0; }, 3000));
        auto *fallback = qobject_cast<KitIcon *>(moving.flame()->fallback());
        QVERIFY(fallback);
        QCOMPARE(fallback->colour(), QColor::fromRgba(0xFF4A90E2));
        QCOMPARE(fallback->name(), QStringLiteral("local_fire_department"));

        // Set before the second celebration is built. Its scale is read with no wait, so with
        // motion reduced it must be at full size from the start.
        MotionPreference::instance().setAnimationsDisabled(true);
        DevotionalStreakCelebration still({}, 2, {});
        QCOMPARE(still.flameScale(), 1.0);
    }

    void celebrationScreen()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        ScreenWindow screen(QSize(420, 860));
        screen.show();
        SeededStreak streak(kScreensNow, {16, 17});
        QVERIFY(runToEnd(streak.store->setStepDone(QStringLiteral("scripture"))));
        // The seeded 16 and 17 June plus today, the 18th, which the finished step adds, make 3.
        QCOMPARE(streak.store->currentStreak(), 3);
        int closed = 0;
        startDetached(
            countCelebrationClose(&screen.window, streak.store->weekMarks(), streak.store->currentStreak(), &closed));
        auto *celebration = screen.window.findChild<DevotionalStreakCelebration *>();
        QVERIFY(celebration);
        QVERIFY(QTest::qWaitFor([&] { return celebration->isVisible(); }, 2000));
        QCoreApplication::processEvents();
        QStringList texts;
        for (const KitText *text : celebration->findChildren<KitText *>())
            texts.append(text->text());
        // The complete list is compared, so one more KitText anywhere in the celebration fails
        // this check.
        QCOMPARE(texts, (QStringList{"3 Daily Streak",
                                     "You returned to God’s Word today. His steadfast love is new every morning."}));
        // Today's cell in the strip holds the green check disc.
        const QList<DevotionalDayCoin *> coins = celebration->findChildren<DevotionalDayCoin *>();
        // The strip starts on Monday, so index 3 is Thursday, the day of the fixed clock.
        QCOMPARE(coins.size(), 7);
        QCOMPARE(coins[3]->mark().state, DevotionalDayState::todayDone);
        QCOMPARE(DevotionalDayCoin::progressOf(coins[3]->mark()), 1.0);
        // The celebration's bottom edge, in window coordinates, must reach the window's bottom to
        // within a pixel, which here means y of at least 859.
        QVERIFY(celebration->mapTo(&screen.window, QPoint(0, celebration->height())).y() >= screen.window.height() - 1);
        saveAndCloseSheet(screen, "devotional-celebration-420x860.png", closed);
    }

    void statsSheetScreen()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        ScreenWindow screen(QSize(420, 860));
        screen.show();
        SeededStreak streak(kScreensNow, kJuneBanked, {"scripture", "synthesis~L5"});
        int closed = 0;
        startDetached(countStatsClose(&screen.window, streak.store.get(), &closed));
        auto *content = screen.window.findChild<DevotionalStatsSheetContent *>();
        QVERIFY(content);
        // The sheet's title heads the statistics: "Your streak" once.
        int headings = 0;
        // Each comparison adds 0 or 1, so the sum is the number of matching headings; a statistics
        // block that repeated the sheet's title would make it 2.
        for (KitText *text : content->findChildren<KitText *>())
            headings += text->text() == QStringLiteral("Your streak");
        QCOMPARE(headings, 1);
        QVERIFY(content->findChild<DevotionalStreakStats *>());
        QVERIFY(QTest::qWaitFor([&] { return content->isVisible(); }, 2000));
        QCoreApplication::processEvents();
        // Sized to its content, within 85 % of the window.
        const int panel = screen.sheet()->panel()->height();
        // The cap is 860 * 0.85 = 731, with one pixel of slack for rounding. The next check
        // accepts a panel as tall as its content needs at width 420, or one of at least 730 when
        // the content is taller than the cap allows.
        QVERIFY(panel <= 860 * 0.85 + 1);
        QVERIFY2(panel >= content->heightForWidth(420) || panel >= 860 * 0.85 - 1, qPrintable(QString::number(panel)));
        saveAndCloseSheet(screen, "devotional-stats-sheet-420x860.png", closed);
    }

    // Lays the widgets out in two columns in one window, without a sheet. Some are fed from the
    // seeded store and others from literals, so the figures shown need not agree with each other.
    void piecesScreen()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        ScreenWindow screen(QSize(1280, 800));
        SeededStreak streak(kScreensNow, kJuneBanked, {"scripture"});
        const QList<DevotionalStep> legendary = builtSteps(5);

        auto *columns = new QHBoxLayout(&screen.window);
        columns->setContentsMargins(32, 28, 32, 28);
        columns->setSpacing(40);

        auto *left = new QVBoxLayout;
        left->setSpacing(22);
        auto *header = new QHBoxLayout;
        header->addWidget(titled(QStringLiteral("STREAK CHIP"), new DevotionalStreakChips(6, 60)));
        header->addStretch(1);
        header->addWidget(titled(QStringLiteral("HEADER ACTIONS"), new DevotionalHeaderActions([] {}, [] {})));
        left->addLayout(header);
        left->addWidget(titled(QStringLiteral("WEEK STRIP"), new DevotionalWeekStrip(streak.store->weekMarks())));
        left->addWidget(
            titled(QStringLiteral("MONTH CALENDAR"), new DevotionalMonthCalendar(streak.store->monthMarks())));
        left->addStretch(1);
        columns->addLayout(left, 1);

        auto *right = new QVBoxLayout;
        right->setSpacing(22);
        right->addWidget(new DevotionalStreakStats({.current = 3, .best = 5, .monthDays = 12, .dayOfMonth = 14}));
        right->addWidget(new DevotionalProgressHeader(2, 3));
        right->addWidget(
            new DevotionalByStepSection(devotionalKindStats(streak.store->dayStepIds(), kScreensNow), 0, 1));
        auto *tiles = new QVBoxLayout;
        // No gap between the tiles, so the rail segments of neighbouring tiles meet and read as
        // one line.
        tiles->setSpacing(0);
        // The flags of neighbours have to agree. The second step is not done, so the first tile
        // leaves nextDone unset while the second sets previousDone, and both draw their shared
        // stretch of rail as not joined.
        tiles->addWidget(new DevotionalStepTile(legendary[0], {.done = true, .isFirst = true}));
        tiles->addWidget(new DevotionalStepTile(legendary[1], {.current = true, .previousDone = true}));
        tiles->addWidget(new DevotionalStepTile(legendary[2], {.locked = true, .isLast = true}));
        // The tiles were added to a layout that had no widget yet; setLayout is what gives them
        // the holder as parent. The lambda is called on the spot to pass that holder on.
        right->addWidget(titled(QStringLiteral("STEP TILES"), [&] {
            auto *holder = new QWidget;
            holder->setLayout(tiles);
            return holder;
        }()));
        right->addStretch(1);
        columns->addLayout(right, 1);

        screen.show();
        auto *chips = screen.window.findChild<DevotionalStreakChips *>();
        // The screenshot relies on the fallback icon, so the wait asks for both at once: the flame
        // is not ready and its fallback is visible.
        QVERIFY(QTest::qWaitFor([&] { return !chips->flame()->isReady() && chips->flame()->fallback()->isVisible(); },
                                2000));
        // The search stays inside the week strip, so coins belonging to other widgets in the
        // window are not counted.
        const QList<DevotionalDayCoin *> week =
            screen.window.findChild<DevotionalWeekStrip *>()->findChildren<DevotionalDayCoin *>();
        QCOMPARE(week.size(), 7);
        // The step id handed to the seeded store does not complete today: Thursday is still
        // pending, unlike in the celebration test, where setStepDone turns it to done. Wednesday
        // the 17th is banked and Friday lies ahead.
        QCOMPARE(week[3]->mark().state, DevotionalDayState::todayPending);
        QCOMPARE(week[2]->mark().state, DevotionalDayState::done);
        QCOMPARE(week[4]->mark().state, DevotionalDayState::future);
        QVERIFY(saveSettledShot(screen.window, "devotional-pieces-1280x800.png"));
    }
};

LECTORIO_TEST(DevotionalStreakScreensTest)
#include "devotional_streak_screens_test.moc"
