/*
 * Checks the rules behind the shell's layout with plain numbers: where the desktop layout starts,
 * how much room content leaves for bars, folds and camera cutouts, and how drags and scrolls are
 * read. Small helpers make window metrics and fold states, which the tests pass to free functions.
 * The drag recogniser and the scroll tracker keep state between calls, so their cases feed them
 * events in order. Many rows sit just either side of a limit, so a limit moved by one unit fails a
 * row.
 */
#include "shared/widgets/gestures/drawer_drag_filter.h"
#include "shared/widgets/navigation/nav_scroll_tracker.h"
#include "shared/widgets/shell/drawer_page_frame.h"
#include "shared/widgets/shell/foldable_state.h"
#include "shared/widgets/shell/shell_layout.h"
#include "support/test_registry.h"

#include <QTest>

#include <cmath>

using namespace lectorio;

namespace {

// Builds a window at two device pixels per logical one, so physicalSize is twice the size. The
// physical view padding stays at its default; a case that wants a side column sets it itself.
ShellMetrics shellWindow(double width, double height = 800, double bottomPadding = 0)
{
    ShellMetrics m;
    m.size = QSizeF(width, height);
    m.viewPadding = QMarginsF(0, 0, 0, bottomPadding);
    m.padding = m.viewPadding;
    m.devicePixelRatio = 2;
    m.physicalSize = m.size * 2;
    return m;
}

// The region is marked inactive on purpose: with the hinge partly open it counts all the same,
// which the fold rules rely on here.
FoldableState oneFold(const QRectF &bounds)
{
    FoldableState state;
    state.known = true;
    state.hinge = FoldableHinge::partiallyOpen;
    state.regions = {{FoldableRegionKind::division, bounds, false}};
    return state;
}

// Unlike the fold, this region is active and the hinge is left at its default.
FoldableState oneOcclusion(const QRectF &bounds)
{
    FoldableState state;
    state.regions = {{FoldableRegionKind::occlusion, bounds, true}};
    return state;
}

} // namespace

class ShellLayoutRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void desktopShellStartsAt1180_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("1180") << 1180.0 << true;
        QTest::newRow("1179.5") << 1179.5 << false;
        QTest::newRow("420") << 420.0 << false;
        // A comparison with NaN is false, so an undefined width ends up in the narrow layout.
        QTest::newRow("undefined") << std::nan("") << false;
    }
    void desktopShellStartsAt1180()
    {
        QFETCH(double, width);
        QFETCH(bool, desktop);
        QCOMPARE(useDesktopShell(shellWindow(width)), desktop);
        // These metrics have no side column, fold or second page, so the three special poses stay
        // off at every width.
        QVERIFY(!shellSidePanelPose(shellWindow(width)));
        QVERIFY(!shellDuoTwoPages(shellWindow(width)));
        QVERIFY(!shellDrawerToggleTrailing(shellWindow(width)));
    }

    void contentPaddingKeepsClearOfTheBar_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("insideTabFrame");
        QTest::addColumn<double>("bottom");
        // Of the 130, 24 is the page's own bottom padding and 10 the window's inset; the remaining
        // 96 keep clear of the bar. The wide window has no such bar, hence 24 + 10 = 34, and the
        // tab frame has no inset, hence 24 + 96 = 120.
        QTest::newRow("narrow window") << 420.0 << false << 130.0;
        QTest::newRow("1200 wide") << 1200.0 << false << 34.0;
        QTest::newRow("narrow tab frame") << 420.0 << true << 120.0;
    }
    void contentPaddingKeepsClearOfTheBar()
    {
        QFETCH(double, width);
        QFETCH(bool, insideTabFrame);
        QFETCH(double, bottom);
        ShellMetrics m = shellWindow(width, 800, 10);
        // Inside the tab frame the inset is taken out of the metrics, so the page does not add it
        // a second time and the dock inset becomes 0.
        if (insideTabFrame)
            m = m.withoutBottomInset();
        const QMarginsF padding = shellContentPadding(m, 24, 20, 8, 20);
        QCOMPARE(padding, QMarginsF(20, 8, 20, bottom));
        QCOMPARE(shellBottomDockInset(m), insideTabFrame ? 0.0 : 10.0);
    }

    void foldPageNeedsRoomOnBothSides_data()
    {
        QTest::addColumn<QRectF>("fold");
        QTest::addColumn<bool>("page");
        // Window 900 x 800 logical; the usable band is 0..900.
        QTest::newRow("299 from the band") << QRectF(299, 0, 20, 800) << false;
        // Both sides need 300 px. Here the left has exactly 300 and the right 900 − 320 = 580. In
        // the last row the right has just 900 − 610 = 290, and in the row before it the fold does
        // not reach up to the top edge.
        QTest::newRow("300 from the band") << QRectF(300, 0, 20, 800) << true;
        QTest::newRow("top at 2") << QRectF(300, 2, 20, 798) << false;
        QTest::newRow("too near the right") << QRectF(590, 0, 20, 800) << false;
    }
    void foldPageNeedsRoomOnBothSides()
    {
        QFETCH(QRectF, fold);
        QFETCH(bool, page);
        const auto result = shellPageBeyondFold(shellWindow(900), oneFold(fold));
        QCOMPARE(result.has_value(), page);
        if (page) {
            QCOMPARE(result->gutter, 20.0);
            // The width runs from the fold's left edge to the window's right edge, so it includes
            // the 20 px gutter: 900 − 300 = 600.
            QCOMPARE(result->width, 900.0 - fold.left());
        }
        // Without a side column the hinge rule answers as the fold rule.
        QCOMPARE(shellPageBeyondHinge(shellWindow(900), oneFold(fold)), result);
        // A default state has no regions, so there is no fold to lay a page beyond.
        QVERIFY(!shellPageBeyondFold(shellWindow(900), {}).has_value());
    }

    void activeFoldsFollowTheHinge()
    {
        FoldableState state = oneFold(QRectF(300, 0, 20, 800));
        QCOMPARE(state.activeFolds().size(), 1); // partly open: inactive regions count
        // Flat or without a hinge, only a region marked active counts as a fold, as the last step
        // shows.
        state.hinge = FoldableHinge::fullyOpen;
        QVERIFY(state.activeFolds().isEmpty());
        state.hinge = FoldableHinge::none;
        QVERIFY(state.activeFolds().isEmpty());
        state.regions[0].isActive = true;
        QCOMPARE(state.activeFolds().size(), 1);
        QVERIFY(foldableState().activeFolds().isEmpty());
        QVERIFY(foldableState().activeOcclusions().isEmpty());
    }

    void sideColumnClearance_data()
    {
        QTest::addColumn<QRectF>("occlusion");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::newRow("none") << QRectF() << 0.0 << 180.0;
        // The cutout ends at 60 and 10 px are kept below it, which gives 70. For the lower one,
        // 800 − 750 = 50 plus 10 gives 60 from the bottom. Without a cutout in the column the top
        // clearance is 180.
        QTest::newRow("upper, bottom at 60") << QRectF(0, 20, 30, 40) << 0.0 << 70.0;
        QTest::newRow("lower, top at H-50") << QRectF(0, 750, 30, 40) << 60.0 << 0.0;
        QTest::newRow("outside the column") << QRectF(200, 20, 30, 40) << 0.0 << 180.0;
    }
    void sideColumnClearance()
    {
        QFETCH(QRectF, occlusion);
        QFETCH(double, bottom);
        QFETCH(double, top);
        ShellMetrics m = shellWindow(420, 800);
        // 80 physical pixels at a ratio of 2 make the 40. A cutout at x 200 lies outside that
        // column and is ignored.
        m.physicalViewPadding = QMarginsF(80, 0, 0, 0); // a 40 px left column
        const FoldableState state = occlusion.isNull() ? FoldableState{} : oneOcclusion(occlusion);
        QCOMPARE(shellSideColumnClearance(m, state, ShellSideColumn::left), ShellSideClearance(bottom, top));
        // Actions start 8 px down when the cutout is at the bottom; otherwise they start below the
        // top clearance.
        const double actionTop = bottom > 0 ? 8.0 : std::max(8.0, top);
        QCOMPARE(shellSideColumnActionTop(m, state, ShellSideColumn::left), actionTop);
        // A ratio of 0 cannot turn physical padding into logical pixels, so the result is the one
        // for no cutout.
        m.devicePixelRatio = 0;
        QCOMPARE(shellSideColumnClearance(m, state, ShellSideColumn::left), ShellSideClearance(0, 180));
    }

    void duoSplitNeedsTwoTallPanes()
    {
        const QRectF hinge(0, 500, 400, 20);
        // The content starts at 100 and is 700 high. Above the hinge that leaves 500 − 100 = 400,
        // the gap ends at 520 − 100 = 420, and 700 − 420 = 280 remain below.
        const auto panes = duoFoldPanes(hinge, 100, 700);
        QVERIFY(panes);
        QCOMPARE(panes->top, 400.0);
        QCOMPARE(panes->gapEnd, 420.0);
        QCOMPARE(panes->bottom, 280.0);
        QVERIFY(!duoFoldPanes(hinge, 380, 700)); // top pane 120 < 160
        DuoFoldSplit split(new QWidget, new QWidget, new QWidget);
        split.resize(300, 500);
        split.show();
        QVERIFY(!split.findChildren<QWidget *>().isEmpty());
    }

    void orientationsFollowTheShortestSide()
    {
        QCOMPARE(preferredDeviceOrientations(599, false), QList<Qt::ScreenOrientation>{Qt::PortraitOrientation});
        QCOMPARE(preferredDeviceOrientations(599, true).size(), 3);
        // From 600 up all four orientations are allowed; an unknown side is treated like a small
        // one.
        QCOMPARE(preferredDeviceOrientations(600, false).size(), 4);
        QCOMPARE(preferredDeviceOrientations(std::nullopt, false),
                 QList<Qt::ScreenOrientation>{Qt::PortraitOrientation});
    }
};

class DrawerGestureRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rightwardDecision()
    {
        using D = RightwardDragRecognizer::Decision;
        RightwardDragRecognizer recognizer;
        recognizer.pointerDown(1);
        // Moves add up over a press: −10 decides nothing yet, and the next +30 brings the sum to
        // 20, past the 18 that is enough.
        QCOMPARE(recognizer.move(1, -10), D::pending);
        QCOMPARE(recognizer.move(1, 30), D::accepted); // sum +20
        recognizer.pointerUp(1);

        recognizer.pointerDown(2);
        QCOMPARE(recognizer.move(2, -18), D::rejected);
        // The sum is now +42, yet the rejection holds until the pointer goes up and is pressed
        // again.
        QCOMPARE(recognizer.move(2, 60), D::rejected); // never revived
        recognizer.pointerUp(2);
        recognizer.pointerDown(2);
        QCOMPARE(recognizer.move(2, 18), D::accepted); // a new press starts afresh
    }

    void pageFrameAtOpen()
    {
        const QSizeF size(420, 860);
        const DrawerPageFrame open = drawerPageFrame(1.0, size);
        QCOMPARE(open.slide, 0.75);
        QVERIFY(qAbs(open.scale - 0.82) < 1e-12);
        QVERIFY(qAbs(open.angle - 0.6) < 1e-12);
        QCOMPARE(open.radius, 15.0);
        QCOMPARE(open.panelX, 0.0);
        // The left-centre point lands 0.75 × W to the right.
        const QPointF anchor = open.transform.map(QPointF(0, 430));
        QVERIFY(qAbs(anchor.x() - 315) < 1e-9);
        QVERIFY(qAbs(anchor.y() - 430) < 1e-9);
        // The right edge recedes: shorter than the left one.
        const double right = open.transform.map(QPointF(420, 860)).y() - open.transform.map(QPointF(420, 0)).y();
        // Scaling alone would give both edges 860 × 0.82 = 705.2; the turn makes the right one
        // shorter still.
        QVERIFY(right < 860 * 0.82);

        const DrawerPageFrame closed = drawerPageFrame(0.0, size);
        QVERIFY(closed.transform.isIdentity());
        // Closed, the panel waits a whole page width to the left, not just its own width.
        QCOMPARE(closed.panelX, -420.0);
    }
};

class NavScrollTrackerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void upwardDistanceShowsTheBar_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<double>("back");
        QTest::addColumn<bool>("shown");
        QTest::newRow("559 keeps hidden") << "/studies" << 559.0 << false;
        QTest::newRow("560 shows") << "/studies" << 560.0 << true;
        // The reader is recognised with or without a query behind its path.
        QTest::newRow("440 on the reader") << "/bible?book=john" << 440.0 << true;
        QTest::newRow("439 on the reader") << "/bible" << 439.0 << false;
    }
    void upwardDistanceShowsTheBar()
    {
        QFETCH(QString, location);
        QFETCH(double, back);
        QFETCH(bool, shown);
        NavScrollTracker tracker;
        // The long way down hides the bar and leaves enough room that no row gets back to the top,
        // where the bar would show anyway.
        QCOMPARE(tracker.scrolled(2000, 2000, location), NavScrollTracker::Outcome::hide);
        NavScrollTracker::Outcome last = NavScrollTracker::Outcome::none;
        // Steps of at most 100 make the limit fall on the last one: 560 is five steps and then 60.
        // Only that last outcome is kept and compared.
        for (double moved = 0; moved < back;) {
            const double step = std::min(100.0, back - moved);
            moved += step;
            last = tracker.scrolled(-step, 2000 - moved, location);
        }
        QCOMPARE(last == NavScrollTracker::Outcome::show, shown);
    }

    void theVeryTopAlwaysShows()
    {
        NavScrollTracker tracker;
        tracker.scrolled(50, 50, QStringLiteral("/studies"));
        // 50 px are far below the limit, so it is the offset of 0 that shows the bar.
        QCOMPARE(tracker.scrolled(-50, 0, QStringLiteral("/studies")), NavScrollTracker::Outcome::show);
        tracker.scrolled(300, 300, QStringLiteral("/studies"));
        tracker.scrolled(-300, 0.5, QStringLiteral("/studies"));
        // A pause forgets the upward distance gathered so far, so the next scroll up starts from
        // 0.
        tracker.idle();
        QCOMPARE(tracker.upwardDistance(), 0.0);
    }
};

LECTORIO_TEST(ShellLayoutRulesTest)
LECTORIO_TEST(DrawerGestureRulesTest)
LECTORIO_TEST(NavScrollTrackerTest)
#include "shell_layout_test.moc"
