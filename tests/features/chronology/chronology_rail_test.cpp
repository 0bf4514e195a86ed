/*
 * Drives the chronology rail and the small widgets around it with direct calls and simulated mouse
 * events, then checks the state they report. The rail tests share one gesture: updateFrom() starts
 * or moves a scrub, dwellElapsed() stands in for the rest timer and zooms into a twelfth of the
 * rail, and release() or cancel() ends it with one seek or none. RailRig records what the rail
 * calls back. Animations are switched off around each test, so a zoom has its final value as soon
 * as it is asked for.
 */
#include "chronology_fixtures.h"

#include "features/chronology/application/chronology_hold_window.h"
#include "services/chronology/chronology_index.h"
#include "features/chronology/presentation/widgets/chronology_peek.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/era_gateway_card.h"
#include "features/chronology/presentation/widgets/meanwhile_button.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"

#include <QAccessible>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Years count down towards the common era, so from is the older end, and era 2 starts at the year
// where era 1 stops.
const QByteArray kRailEras = erasAsset({{.id = 1, .from = 2000, .to = 1500, .textShare = 3},
                                        {.id = 2, .from = 1500, .to = 1000, .textShare = 10}});

// The listing order matters: tests that take forBook("genesis").first() expect the chapter 12
// pericope of 1900 BC, although the counted one begins at chapter 1.
std::unique_ptr<ChronologyIndex> railIndex()
{
    // The count runs to 2000 years from creation, as in the engine's worked example.
    const QByteArray counted = R"({"book": "genesis", "start": [1, 1], "end": [1, 2], "title": "Count", "era": 1, "am": 2000})";
    return loadedChronology(kRailEras, pericopesAsset({pericopeJson({.startChapter = 12, .low = 1900, .era = 1, .title = "Call"}),
                                                       pericopeJson({.startChapter = 40, .low = 1200, .era = 2, .title = "Late"}),
                                                       counted}));
}

// The rail is declared last because it refers to the index and its callbacks write to seeks and
// meanwhiles: those must exist before it and outlive it. The callbacks capture this, so a rig has
// to stay where it was built.
struct RailRig {
    std::unique_ptr<ChronologyIndex> index = railIndex();
    QList<double> seeks;
    int meanwhiles = 0;
    ChronologyRail rail{*index, {.onSeek = [this](double f) { seeks.append(f); }, .onMeanwhile = [this] { ++meanwhiles; }}};
    // At 400 pixels wide, pixel 100 is fraction 0.25 and pixel 200 is 0.5 while the strip is not
    // zoomed.
    RailRig() { rail.resize(400, ChronologyRail::kHeight); }
};

bool near(double a, double b) { return qAbs(a - b) < 1e-4; }

} // namespace

class ChronologyRailTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The preference is one shared instance, so cleanup()
    // switches animations back on for whatever runs next.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    // The window is 1/12 wide and centred on the held point, then shifted, not shrunk, to stay
    // within 0 to 1. Held at 0.01 it would start at 0.01 - 1/24, below zero, so it becomes 0 to
    // 1/12. Values are written as 0.0 and 1.0 because a row's types must match its double columns.
    void holdWindowKeepsATwelfthInsideTheRail_data()
    {
        QTest::addColumn<double>("held");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::newRow("middle") << 0.5 << 0.5 - 1.0 / 24 << 0.5 + 1.0 / 24;
        QTest::newRow("near the left") << 0.01 << 0.0 << 1.0 / 12;
        QTest::newRow("near the right") << 0.99 << 1 - 1.0 / 12 << 1.0;
    }
    // At full zoom the two ends of the strip, 0 and 1, must map to the two ends of the window.
    void holdWindowKeepsATwelfthInsideTheRail()
    {
        QFETCH(double, held);
        QFETCH(double, start);
        QFETCH(double, end);
        const ChronologyHoldWindow window(held);
        QVERIFY(near(window.zoomedWindow()->start, start));
        QVERIFY(near(window.zoomedWindow()->end, end));
        QVERIFY(near(window.railFractionFrom(0, 1), start));
        QVERIFY(near(window.railFractionFrom(1, 1), end));
        // Part-way through the zoom the window moves linearly from the whole rail.
        QVERIFY(near(window.windowAt(0.5)->start, start / 2));
        // No zoom means no window at all, not a window from 0 to 1. Without a held point even full
        // zoom gives none, and a fraction is drawn where it already lies.
        QVERIFY(!window.windowAt(0));
        QVERIFY(!ChronologyHoldWindow().windowAt(1));
        QCOMPARE(*ChronologyHoldWindow().drawnFractionFor(0.3, 1), 0.3);
    }

    // The release comes before the dwell has elapsed, so the press counts as a tap: pixel 100 of
    // 400 seeks to 0.25, and the armed dwell is dropped instead of zooming later.
    void tapSeeksOnceAndNeverZooms()
    {
        RailRig rig;
        QTest::mousePress(&rig.rail, Qt::LeftButton, {}, QPoint(100, 10));
        QVERIFY(rig.rail.dwellArmed());
        QCOMPARE(rig.rail.metaText(), QStringLiteral("Release to open"));
        QTest::mouseRelease(&rig.rail, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(rig.seeks.size(), 1);
        QVERIFY(near(rig.seeks.first(), 0.25));
        QVERIFY(!rig.rail.dwellArmed());
        QVERIFY(!rig.rail.held());
        QCOMPARE(rig.rail.zoom(), 0.0);
    }

    // Two moves make a real drag with a selection, so the empty seeks list shows that cancel()
    // discards it rather than reporting the last position.
    void cancelledDragReportsNothing()
    {
        RailRig rig;
        rig.rail.updateFrom(120);
        rig.rail.updateFrom(180);
        rig.rail.cancel();
        QVERIFY(rig.seeks.isEmpty());
        QVERIFY(!rig.rail.selected());
        QVERIFY(!rig.rail.dwellArmed());
    }

    // Resting at pixel 200 holds 0.5, so the window runs from 0.4583 to 0.5417. From then on the
    // strip's 400 pixels cover just that span: pixel 0 selects its start and pixel 400 its end.
    void restingZoomsAndTheStripMapsToTheWindow()
    {
        RailRig rig;
        rig.rail.updateFrom(200);
        QVERIFY(rig.rail.dwellArmed());
        // Called directly so that the test does not wait for the timer. With animations off the
        // zoom is 1.0 on return.
        rig.rail.dwellElapsed();
        QCOMPARE(*rig.rail.held(), 0.5);
        QCOMPARE(rig.rail.zoom(), 1.0);
        rig.rail.updateFrom(0);
        QVERIFY(near(*rig.rail.selected(), 0.4583));
        // Holding does not arm the dwell again.
        QVERIFY(!rig.rail.dwellArmed());
        rig.rail.updateFrom(400);
        QVERIFY(near(*rig.rail.selected(), 0.5417));
        rig.rail.release();
        QCOMPARE(rig.seeks.size(), 1);
        QVERIFY(near(rig.seeks.first(), 0.5417));
        // The release also ends the zoom, so the next gesture starts on the whole rail.
        QVERIFY(!rig.rail.drawnWindow());
    }

    // The peek exists just while a scrub is under way: peek() is null again after the cancel, so
    // callers have to test it before use.
    void peekFollowsTheScrubAndLeavesWithIt()
    {
        RailRig rig;
        rig.rail.updateFrom(100);
        QVERIFY(rig.rail.peek());
        QCOMPARE(rig.rail.peek()->fraction(), *rig.rail.selected());
        QVERIFY(rig.rail.peek()->lines().last().startsWith(QStringLiteral("Ruler at ")));
        QVERIFY(rig.rail.peek()->lines().last().endsWith(QStringLiteral(" · release to open")));
        rig.rail.cancel();
        QVERIFY(!rig.rail.peek());
    }

    // Zoomed, the strip draws the held window across its width: the card stays under the pointer.
    void peekFollowsThePointerOnAZoomedStrip()
    {
        RailRig rig;
        rig.rail.resize(1000, ChronologyRail::kHeight);
        rig.rail.updateFrom(500);
        rig.rail.dwellElapsed();
        QCOMPARE(rig.rail.zoom(), 1.0);
        for (const int x : {250, 700}) {
            rig.rail.updateFrom(x);
            QVERIFY(rig.rail.peek());
            // Makes sure the check below can fail. Pixel 250 selects 0.4583 + 0.25 / 12 = 0.479,
            // so a card placed by the selected fraction would sit near pixel 479, far from the
            // pointer.
            QVERIFY(qAbs(*rig.rail.selected() - x / 1000.0) > 0.1);
            const QRect card = rig.rail.peek()->geometry();
            // One pixel is allowed for rounding the card's centre.
            QVERIFY2(qAbs(card.center().x() - x) <= 1,
                     qPrintable(QStringLiteral("pointer at %1, card centred at %2").arg(x).arg(card.center().x())));
        }
    }

    // The expected values follow from a card 232 wide with a margin of 10: centred it starts at
    // 400 - 116, and at the right edge at 800 - 242. On a screen of 248 that right limit would be
    // 6, so the left margin of 10 wins. On a screen of 200, narrower than the card, the margin is
    // given up and the answer is 0.
    void peekStaysInsideTheScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("left");
        QTest::newRow("left edge") << 800 << 0.0 << 10;
        QTest::newRow("right edge") << 800 << 1.0 << 800 - 242;
        QTest::newRow("middle") << 800 << 0.5 << 400 - 116;
        QTest::newRow("screen under 252") << 248 << 1.0 << 10;
        QTest::newRow("screen under the card") << 200 << 0.5 << 0;
    }
    void peekStaysInsideTheScreen()
    {
        QFETCH(int, screen);
        QFETCH(double, fraction);
        QFETCH(int, left);
        QCOMPARE(ChronologyPeek::leftFor(QRect(0, 0, screen, 22), fraction, screen), left);
    }

    // Era 1 is read in two ways. Its early part shows the count from creation, and its later part
    // shows years: 1667 BC is two thirds of the way from 2000 to 1500.
    void rulerReadsCountsAndYears()
    {
        const auto index = railIndex();
        QCOMPARE(ChronologyPeek::rulerText(*index, 0.2), QStringLiteral("year 1143 from creation"));
        QCOMPARE(ChronologyPeek::rulerText(*index, 0.45), QStringLiteral("1667 BC"));
    }

    // No pericope has been set here, so both texts fall back to placeholders and no cursor is
    // drawn, neither solid nor dashed.
    void metaRowWithoutAPericope()
    {
        RailRig rig;
        QCOMPARE(rig.rail.dateText(), QStringLiteral("—"));
        QCOMPARE(rig.rail.metaText(), QStringLiteral("Not dated yet"));
        QVERIFY(!rig.rail.showsMeanwhile());
        QVERIFY(!rig.rail.cursorX());
        QVERIFY(!rig.rail.cursorDashed());
    }

    void metaRowAndCursorOfADatedPericope()
    {
        RailRig rig;
        rig.rail.setPericope(rig.index->forBook(QStringLiteral("genesis")).first());
        QCOMPARE(rig.rail.metaText(), QStringLiteral("Era 1"));
        QCOMPARE(rig.rail.dateText(), QStringLiteral("1900 BC"));
        QVERIFY(rig.rail.showsMeanwhile());
        QVERIFY(rig.rail.cursorX());
        QVERIFY(!rig.rail.cursorDashed());
        QTest::mouseClick(rig.rail.meanwhileButton(), Qt::LeftButton);
        QCOMPARE(rig.meanwhiles, 1);
        // The pill sits inside the rail, so a click on it must not reach the rail as a tap and
        // seek too.
        QVERIFY(rig.seeks.isEmpty());
        // Scrubbing hides the pill until the gesture ends.
        rig.rail.updateFrom(100);
        QVERIFY(!rig.rail.showsMeanwhile());
        QVERIFY(rig.rail.meanwhileRect().isNull());
        rig.rail.cancel();
        QVERIFY(rig.rail.showsMeanwhile());
        QVERIFY(rig.rail.rect().contains(rig.rail.meanwhileRect()));
    }

    void meanwhilePillEasesToItsPressedLook()
    {
        MeanwhileButton button;
        QCOMPARE(button.accessibleName(), QStringLiteral("Meanwhile — what else was happening"));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(button.scale(), 1.0);
        // A small tolerance, because a colour may store its alpha in whole steps and give back a
        // value slightly off 0.16.
        QVERIFY(qAbs(button.fill().alphaF() - 0.16) < 0.01);

        // Reduced motion: the pressed look shows at once and leaves at once.
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(button.pressAmount(), 1.0);
        QCOMPARE(button.scale(), 0.94);
        QVERIFY(qAbs(button.fill().alphaF() - 0.34) < 0.01);
        QVERIFY(qAbs(button.border().alphaF() - 0.9) < 0.01);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(button.pressAmount(), 0.0);

        // With motion the look eases over the press time.
        MotionPreference::instance().setAnimationsDisabled(false);
        QTest::mousePress(&button, Qt::LeftButton);
        // Read straight after the press, before the event loop has run, so the easing cannot have
        // finished. The QTRY checks then run the loop until it has.
        QVERIFY(button.pressAmount() < 1.0);
        QTRY_COMPARE(button.pressAmount(), 1.0);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QTRY_COMPARE(button.pressAmount(), 0.0);
    }

    // With neither a year nor a count there is no position to give, so cursorX() stays empty and
    // the dashed cursor takes its place.
    void prehistoryWithoutYearsDrawsTheDashedCursor()
    {
        RailRig rig;
        rig.rail.setPericope(pericopeOf({.title = "Before"}));
        QVERIFY(rig.rail.cursorDashed());
        QVERIFY(!rig.rail.cursorX());
    }

    // At a width of one pixel the cursor still has a position, and it is held at 0 instead of
    // going negative.
    void narrowStripKeepsTheCursorAtItsLeftEdge()
    {
        RailRig rig;
        rig.rail.setPericope(rig.index->forBook(QStringLiteral("genesis")).first());
        rig.rail.resize(1, ChronologyRail::kHeight);
        QCOMPARE(*rig.rail.cursorX(), 0.0);
    }

    void gatewayCardShowsAtMostThreeWorldEvents()
    {
        BibleEra era;
        era.id = 4;
        era.name = QStringLiteral("Kingdom");
        for (int year : {1000, 990, 980, 970, 960})
            era.world.append({QStringLiteral("Event"), year});
        // eraLabel() is given just the era, so the total of 6 does not come from any index.
        QCOMPARE(EraGatewayCard::eraLabel(era), QStringLiteral("ERA 4 OF 6"));
        QCOMPARE(EraGatewayCard::shownEvents(era).size(), 3);
        int opened = 0;
        EraGatewayCard card(era, [&opened] { ++opened; });
        // The card is sized before the click because openButtonRect() is read from the card to
        // find where to press.
        card.resize(400, int(EraGatewayCard::heightFor(era, 400)));
        QVERIFY(EraGatewayCard::heightFor(era, 400) > EraGatewayCard::heightFor(BibleEra{}, 400));
        QTest::mouseClick(&card, Qt::LeftButton, {}, card.openButtonRect().center());
        QCOMPARE(opened, 1);
    }

    void headingShowsTheDateOnlyWithAPlace()
    {
        const Pericope dated = pericopeOf({.low = 1900, .title = "Call"});
        const Pericope undated = pericopeOf({.title = "Call"});
        QVERIFY(PericopeHeading(dated).showsDate());
        QVERIFY(!PericopeHeading(undated).showsDate());
        QVERIFY(PericopeHeading::heightFor(dated, 300) > PericopeHeading::heightFor(undated, 300));
    }
};

// The class has Q_OBJECT in a .cpp file, so the .moc include has to stay below it; without it the
// meta-object code is not linked.
LECTORIO_TEST(ChronologyRailTest)
#include "chronology_rail_test.moc"
