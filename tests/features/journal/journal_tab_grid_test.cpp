// A sermon's tab grid: the travel of the selection between the four tabs, the
// cells of the 2 × 2 grid, the thumb's colour and place, the tiles' emphasis.

#include "features/journal/application/journal_tab_controller.h"
#include "features/journal/presentation/widgets/journal_segmented_grid.h"
#include "journal_test_host.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/press_bounce.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A grid 416 wide (406 inside its frame), shown.
struct GridRig {
    // Only the width is forced; the height stays the one the grid chose for itself, which the cell
    // test compares with 104. A width of 416 less a frame of 5 on each side leaves the 406 used in
    // the cell sums.
    GridRig()
    {
        grid->setGeometry(0, 0, 416, grid->height());
        grid->show();
    }
    // The order of these members matters: grid's initialiser uses both the window and the
    // controller, so they must be built before it.
    std::unique_ptr<QWidget> window = journalHostWindow({416, 200});
    JournalTabController controller;
    JournalSegmentedGrid *grid = new JournalSegmentedGrid(controller, window.get());
};

} // namespace

// The travel and cell functions are checked on plain numbers, the rest on a live grid from
// GridRig. The motion preference is one object shared by the process, so a test whose result
// depends on it sets it first.
class JournalTabGridTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first four columns go into journalTabTravel; from, to and fraction are what must come
    // out.
    void theTravelFollowsTapsAndSwipes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("previous");
        QTest::addColumn<bool>("changing");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("fraction");
        // With no change under way the previous index, 0 here, has no say: the value alone
        // decides, and a whole 2.0 lies on one tab.
        QTest::newRow("at rest on References") << 2 << 0 << false << 2.0 << 2 << 2 << 0.0;
        // A swipe takes its ends from the value: 1.5 lies between 1 and 2, half of the way along.
        QTest::newRow("swipe halfway 1 to 2") << 2 << 1 << false << 1.5 << 1 << 2 << 0.5;
        // A tap takes its ends from the two indexes, so tabs 1 and 2 are passed over: 1.0 of a
        // distance of 3 is a third.
        QTest::newRow("tap Summary to Quiz, a third") << 3 << 0 << true << 1.0 << 0 << 3 << 1.0 / 3;
        // The fraction grows from 0 to 1 even when the value falls, as here from 3 to 0.
        QTest::newRow("tap Quiz to Summary, landed") << 0 << 3 << true << 0.0 << 3 << 0 << 1.0;
        // 1.2 of a distance of 1 would be 1.2, and the fraction stops at 1.
        QTest::newRow("tap overshooting is clamped") << 1 << 0 << true << 1.2 << 0 << 1 << 1.0;
        QTest::newRow("a value past the last tab") << 3 << 3 << false << 3.4 << 3 << 3 << 0.0;
        // From and to are the same tab, so there is no distance to divide by; the travel counts as
        // finished.
        QTest::newRow("same index while changing") << 2 << 2 << true << 2.0 << 2 << 2 << 1.0;
    }

    void theTravelFollowsTapsAndSwipes()
    {
        QFETCH(int, index);
        QFETCH(int, previous);
        QFETCH(bool, changing);
        QFETCH(double, value);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, fraction);
        const JournalTabTravel travel = journalTabTravel(index, previous, changing, value);
        QCOMPARE(travel.from, from);
        QCOMPARE(travel.to, to);
        // A fixed tolerance, because QCOMPARE's relative comparison of doubles is no use around
        // the expected 0.0, and a third has no exact value.
        QVERIFY2(std::abs(travel.fraction - fraction) < 1e-9, qPrintable(QString::number(travel.fraction)));
    }

    void halfwayBothTilesShareTheEmphasisAndNeitherIsBold()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        GridRig rig;
        JournalTabController &controller = rig.controller;
        JournalSegmentedGrid *grid = rig.grid;
        // Nothing was tapped, so indexIsChanging is false and 1.5 is read as a swipe between tabs
        // 1 and 2, whatever the index.
        controller.setAnimationValue(1.5);
        const JournalTabTravel travel = journalTabTravel(controller);
        QCOMPARE(travel, (JournalTabTravel{1, 2, 0.5}));
        for (int tab : {1, 2}) {
            QCOMPARE(grid->tile(tab)->emphasis(), 0.5);
            QVERIFY(!grid->tile(tab)->labelBold());
        }
        QCOMPARE(grid->tile(0)->emphasis(), 0.0);
        QCOMPARE(grid->tile(3)->emphasis(), 0.0);
        // Halfway between the top-right and the bottom-left cell, 5 % smaller.
        const QRectF right = journalTabCell(1, 406).translated(5, 5);
        // Moved by the frame of 5, the cells start at (211, 5) and (5, 55), so the thumb must
        // stand at (108, 30).
        const QRectF left = journalTabCell(2, 406).translated(5, 5);
        QCOMPARE(grid->thumb()->box().topLeft(), (right.topLeft() + left.topLeft()) / 2);
        QCOMPARE(grid->thumb()->scale(), 0.95);
        QCOMPARE(grid->thumb()->hue(), lerpColor(journalTabSpecs()[1].hue, journalTabSpecs()[2].hue, 0.5));
    }

    void cellsSplitTheInnerWidthInTwoColumnsAndTwoRows()
    {
        // A gap of 6 leaves (406 - 6) / 2 = 200 for each column, so the second starts at 206. Rows
        // are 44 high with the same gap, so the second starts at 50.
        QCOMPARE(journalTabCell(0, 406), QRectF(0, 0, 200, 44));
        QCOMPARE(journalTabCell(1, 406), QRectF(206, 0, 200, 44));
        QCOMPARE(journalTabCell(2, 406), QRectF(0, 50, 200, 44));
        QCOMPARE(journalTabCell(3, 406), QRectF(206, 50, 200, 44));
        // A grid 416 wide has 406 inside its frame of 5; each tile stands in its cell.
        GridRig rig;
        JournalTabController &controller = rig.controller;
        JournalSegmentedGrid *grid = rig.grid;
        // Two rows of 44, the gap of 6 and the frame of 5 above and below: 88 + 6 + 10 = 104.
        QCOMPARE(grid->height(), 104);
        QCOMPARE(grid->innerWidth(), 406.0);
        QCOMPARE(grid->tile(3)->geometry(), QRect(211, 55, 200, 44));
    }

    void atRestOnReferencesOnlyThatTileIsLitAndBold()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        GridRig rig;
        JournalTabController &controller = rig.controller;
        JournalSegmentedGrid *grid = rig.grid;
        // With animations off the tap lands at once, so the checks that follow need no waiting.
        tap(grid->tile(2)->bounce());
        QCOMPARE(controller.index(), 2);
        QVERIFY(!controller.indexIsChanging());
        const QColor hue = QColor::fromRgba(0xFFC98516);
        QCOMPARE(grid->thumb()->hue(), hue);
        QCOMPARE(grid->thumb()->fill(), journalTabThumbFill(hue));
        // Spells the mix out, 22 % of the hue over the surface in the dark theme and 16 % in the
        // light one, so a change inside journalTabThumbFill fails here though the line above still
        // passes.
        QCOMPARE(grid->thumb()->fill(), compositeOver(withAlpha(hue, AppColors::brightness() == Brightness::dark ? 0.22 : 0.16),
                                                      AppColors::surfaceLight()));
        QCOMPARE(grid->thumb()->box(), QRectF(5, 55, 200, 44));
        for (int tab = 0; tab < 4; ++tab) {
            QCOMPARE(grid->tile(tab)->emphasis(), tab == 2 ? 1.0 : 0.0);
            QCOMPARE(grid->tile(tab)->labelBold(), tab == 2);
            QCOMPARE(grid->tile(tab)->isSelected(), tab == 2);
        }
        QCOMPARE(grid->tile(2)->labelColour(), legibleOn(journalTabThumbFill(hue)));
        QCOMPARE(grid->tile(0)->labelColour(), AppColors::textSecondary());
        // Every tile's badge and label take the same width, so the badges line up.
        const int content = grid->_contentWidth();
        QVERIFY(content > 37);
        for (int tab = 0; tab < 4; ++tab)
            QCOMPARE(grid->tile(tab)->contentWidth(), content);
    }

    void theArrowKeysMoveThroughTheCells()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        GridRig rig;
        rig.grid->setFocus(Qt::TabFocusReason);
        // Each step starts where the last one ended. A key that points out of the grid leaves the
        // index alone: the second Right stays on 1 instead of wrapping to 2, and the second Down
        // stays on 3.
        const QList<std::pair<Qt::Key, int>> steps{{Qt::Key_Left, 0}, {Qt::Key_Up, 0}, {Qt::Key_Right, 1}, {Qt::Key_Right, 1},
                                                    {Qt::Key_Down, 3}, {Qt::Key_Down, 3}, {Qt::Key_Left, 2}, {Qt::Key_Up, 0},
                                                    {Qt::Key_End, 3}, {Qt::Key_Home, 0}};
        for (const auto &[key, index] : steps) {
            QTest::keyClick(rig.grid, key);
            QCOMPARE(rig.controller.index(), index);
        }
        QCOMPARE(rig.grid->tile(0)->emphasis(), 1.0);
    }

    // One animation from the top-left to the bottom-right cell: the middle tiles never light up.
    void aTapFromSummaryToQuizTravelsDiagonally()
    {
        // The travel itself is under test, so animations have to be on before the rig is built and
        // tapped.
        MotionPreference::instance().setAnimationsDisabled(false);
        GridRig rig;
        JournalTabController &controller = rig.controller;
        JournalSegmentedGrid *grid = rig.grid;
        double smallest = 1;
        bool middleLit = false;
        // The thumb's corner at each tick. On the diagonal both axes have covered the same share:
        // at (108, 30), (108 - 5) / 206 and (30 - 5) / 50 are both 0.5.
        QList<QPointF> path;
        connect(&controller, &JournalTabController::ticked, grid, [&] {
            smallest = std::min(smallest, grid->thumb()->scale());
            middleLit = middleLit || grid->tile(1)->emphasis() != 0 || grid->tile(2)->emphasis() != 0;
            path.append(grid->thumb()->box().topLeft());
        });
        tap(grid->tile(3)->bounce());
        // The index is already the target while the thumb still travels; indexIsChanging is what
        // tells when it has landed.
        QCOMPARE(controller.index(), 3);
        QCOMPARE(controller.previousIndex(), 0);
        QTRY_VERIFY(!controller.indexIsChanging());
        QVERIFY(!middleLit);
        QVERIFY2(path.size() > 2, "the thumb moved in one step");
        // The thumb is smallest, 0.95, exactly halfway. A tick need not fall there, so the test
        // asks only for a visible dip that never goes below that.
        QVERIFY(smallest < 0.99 && smallest >= 0.95);
        // Along the diagonal: x and y grow in proportion.
        for (const QPointF &at : path)
            QVERIFY2(std::abs((at.x() - 5) / 206 - (at.y() - 5) / 50) < 1e-6, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        QCOMPARE(grid->thumb()->box(), QRectF(211, 55, 200, 44));
        QCOMPARE(grid->tile(3)->emphasis(), 1.0);
        MotionPreference::instance().setAnimationsDisabled(true);
    }
};

LECTORIO_TEST(JournalTabGridTest)
#include "journal_tab_grid_test.moc"
