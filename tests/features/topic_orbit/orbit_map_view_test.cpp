/*
 * Sends taps, drags, pinches, wheel turns and button clicks to an orbit map and checks where the
 * camera goes, which node is focused and what the host is told. The host hears two separate
 * things: a selection, when a tap, a button or the controller focuses a node, and an interaction,
 * when a gesture or click of the user's is done. Tests that aim at pills settle the rig first, as
 * the intro flight must be over and a frame painted before pills can be hit. The clock moves only
 * when a test ticks it, so a flight started by an action can be seen right after it.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_chrome.h"
#include "orbit_map_rig.h"
#include "platform/motion_preference.h"
#include "support/orbit_sample_graphs.h"
#include "support/test_registry.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A root with four nodes; "a" and "b" stand so close that their pills overlap, "b" farther away.
OrbitGraphPtr overlappingGraph(const QString &rootId = QStringLiteral("r"))
{
    // a and b are 10 apart in x and 6 in y but 80 in z, so their pills share an area while their
    // depths differ clearly.
    QList<OrbitNode> nodes{
        {.id = "r", .kind = OrbitNodeKind::topic, .label = "Grace", .position = {0, 0, 0}},
        {.id = "a", .kind = OrbitNodeKind::passage, .label = "John 3:16", .position = {160, 10, 40}},
        {.id = "b", .kind = OrbitNodeKind::letter, .label = "A letter", .position = {170, 16, -40}},
        {.id = "c", .kind = OrbitNodeKind::hymn, .label = "A hymn", .position = {-170, 60, 0}},
        {.id = "d", .kind = OrbitNodeKind::related, .label = "Mercy", .position = {0, -150, 30}},
    };
    QList<OrbitEdge> edges;
    for (const char *id : {"a", "b", "c", "d"})
        edges.append(OrbitEdge{.from = "r", .to = QString::fromLatin1(id)});
    // rootId may name no node at all; one test passes "missing" to see a map without a root.
    return std::make_shared<OrbitGraph>(edges, nodes, rootId);
}

OrbitGraphPtr laidOutGraceSample()
{
    auto graph = sampleOrbitGraph();
    layoutOrbitGraph(*graph, stableSeed("grace"));
    return graph;
}

// Expects unit vectors. Rounding can push their dot product just past 1, where acos gives NaN and
// a check such as < 1e-6 fails, hence the clamp.
double angleBetween(const Vec3 &a, const Vec3 &b) { return std::acos(std::clamp(Vec3::dot(a, b), -1.0, 1.0)); }

bool sameView(const OrbitView &a, const OrbitView &b)
{
    // Rounding near a dot product of 1 turns into an angle of about 1e-8, well inside the limit of
    // 1e-6.
    return (a.target - b.target).length() < 1e-6 && angleBetween(a.direction, b.direction) < 1e-6 &&
           std::abs(a.distance - b.distance) < 1e-6;
}

// The result points into the map's own list and is null for an id without a pill. Painting a frame
// can rebuild that list, so look the hit up again after settle().
const OrbitHit *hitOf(const OrbitMapView &view, const QString &id)
{
    for (const OrbitHit &hit : view.hits())
        if (hit.node.id == id)
            return &hit;
    return nullptr;
}

// Null means either no such widget or one that is hidden, which lets the tests use it for both
// presence and absence. With several matches the first found wins.
QWidget *shownWithLabel(QWidget &root, const QString &label)
{
    for (QWidget *widget : root.findChildren<QWidget *>())
        if (widget->isVisible() && widget->accessibleName() == label)
            return widget;
    return nullptr;
}

// Plays a trackpad gesture of two fingers. For a zoom, value is the change of scale since the last
// event, not the scale itself.
void sendNativeZoom(QWidget &widget, Qt::NativeGestureType type, double value)
{
    const QPointF at(100, 100);
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at, widget.mapToGlobal(at),
                              value, QPointF());
    QCoreApplication::sendEvent(&widget, &event);
}

class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the paint go on to the widget, so counting changes nothing.
        return false;
    }
};

} // namespace

class OrbitMapViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The preference is shared by the whole process, and cleanup() also runs after a failed check,
    // so one test can't switch off motion for the next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void opensWithAnIntroFlightToTheRoot()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("r"));
        QVERIFY(rig.selected.isEmpty()); // the intro tells nobody
        const auto &flight = rig.view->camera().flight();
        QVERIFY(flight);
        const OrbitView goal = rig.view->camera().focusView(*rig.view->graph(), *rig.view->graph()->root(),
                                                            QSizeF(rig.view->size()), true);
        QVERIFY(sameView(flight->to, goal));
        // It starts turned away and 2.4 times as far.
        QCOMPARE(flight->from.distance, goal.distance * 2.4);
        // 0.5 radians is about 29 degrees.
        QVERIFY(angleBetween(flight->from.direction, goal.direction) > 0.5);
        rig.tick(3.0);
        QVERIFY(!rig.view->camera().flight());
    }

    void aTapFocusesTheNearestPillUnderIt()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        const OrbitHit *a = hitOf(*rig.view, "a");
        const OrbitHit *b = hitOf(*rig.view, "b");
        QVERIFY(a && b);
        const QRectF overlap = a->rect.intersected(b->rect);
        QVERIFY2(!overlap.isEmpty(), "the pills of a and b must overlap");
        // The smaller depth is the nearer one. The tap goes to the middle of the shared area,
        // inside both pills, so depth alone decides.
        QVERIFY(a->depth < b->depth);
        // A press and a release 5 px apart is still a tap.
        const QPointF at = overlap.center();
        // The path is 3 + 4 = 7 px long, but its end is 5 px from the press: the distance from the
        // press counts, not the way covered.
        dragAlong(*rig.view, {at, at + QPointF(3, 0), at + QPointF(3, 4)});
        QCOMPARE(rig.selected, QStringList{"a"});
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("a"));
        QVERIFY(rig.view->camera().flight());
        QCOMPARE(rig.interactions, 1);
        // Tapping the focused node flies again and tells the host again.
        rig.settle();
        // Without this check the flight found below could be a leftover of the first tap.
        QVERIFY(!rig.view->camera().flight());
        const OrbitHit *again = hitOf(*rig.view, "a");
        QVERIFY(again);
        tapOn(*rig.view, again->rect.center());
        QCOMPARE(rig.selected, (QStringList{"a", "a"}));
        QVERIFY(rig.view->camera().flight());
    }

    void aDragOfSixPixelsTurnsAndNeverFocuses()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        const OrbitHit *a = hitOf(*rig.view, "a");
        QVERIFY(a);
        const Vec3 before = rig.view->camera().direction;
        const QPointF at = a->rect.center();
        dragAlong(*rig.view, {at, at + QPointF(3, 0), at + QPointF(6, 0)});
        QVERIFY(rig.selected.isEmpty());
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("r"));
        QCOMPARE(rig.interactions, 1);
        // That makes 0.039, so both moves count: the last 3 px alone would give 0.0195 and miss
        // the limit.
        QVERIFY(angleBetween(before, rig.view->camera().direction) > 0.03); // 6 px × 0.0065
        // The release left it spinning; the spin dies away on its own.
        const Vec3 released = rig.view->camera().direction;
        // Ticks without any mouse event, so what still turns the camera is the speed the drag left
        // behind.
        rig.tick(0.1);
        QVERIFY(angleBetween(released, rig.view->camera().direction) > 0.0);
    }

    void aTapOnEmptySpaceDoesNothing()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        tapOn(*rig.view, QPointF(2, rig.view->height() - 2));
        QVERIFY(rig.selected.isEmpty());
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("r"));
    }

    void theControllerFocusesKnownIdsOnly()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        const OrbitView before = rig.view->camera().view();
        rig.controller.focus("nowhere");
        // An unknown id is dropped, not kept as a request that a later graph might answer.
        QVERIFY(!rig.controller.pending());
        QVERIFY(rig.selected.isEmpty());
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("r"));
        QVERIFY(!rig.view->camera().flight());
        QVERIFY(sameView(before, rig.view->camera().view()));
        rig.controller.focus("c");
        QCOMPARE(rig.selected, QStringList{"c"});
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("c"));
        QCOMPARE(rig.interactions, 0); // not a gesture of the user's
    }

    void theWheelNeverZooms()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        const double distance = rig.view->camera().distance;
        const QPointF at(200, 200);
        // One notch of an ordinary wheel is an angle of 120; the pixel delta is left empty, as a
        // plain mouse has none.
        QWheelEvent wheel(at, rig.view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(rig.view, &wheel);
        QVERIFY(!wheel.isAccepted()); // passed on to whatever holds the map
        QCOMPARE(rig.view->camera().distance, distance);
    }

    void aPinchSetsTheDistanceWithinItsLimits()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        rig.view->camera().distance = 900;
        sendNativeZoom(*rig.view, Qt::BeginNativeGesture, 0);
        sendNativeZoom(*rig.view, Qt::ZoomNativeGesture, 1.0); // scale 2
        QCOMPARE(rig.view->camera().distance, 450.0);
        // The changes add up from 1 over the gesture: 1 + 1.0 - 1.9 = 0.1. That asks for 900 / 0.1
        // = 9000, which is held at 2400.
        sendNativeZoom(*rig.view, Qt::ZoomNativeGesture, -1.9); // scale 0.1
        QCOMPARE(rig.view->camera().distance, 2400.0);
        // However many steps a pinch has, it counts once, at its end.
        QCOMPARE(rig.interactions, 0);
        sendNativeZoom(*rig.view, Qt::EndNativeGesture, 0);
        QCOMPARE(rig.interactions, 1);
        QVERIFY(rig.selected.isEmpty());
    }

    void liftingOneFingerOfAPinchNeitherFocusesNorEnds()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        const OrbitHit *a = hitOf(*rig.view, "a");
        QVERIFY(a);
        rig.view->camera().distance = 900;
        static QPointingDevice *touch = QTest::createTouchDevice(); // kept for the run, as Qt keeps devices
        const QPoint first = a->rect.center().toPoint();
        const QPoint second = first + QPoint(0, 100);
        // Each statement sends one touch event, when the temporary it builds is destroyed. The
        // first finger rests on the pill of a, so a lift read as a tap would select a.
        QTest::touchEvent(rig.view, touch).press(0, first, rig.view).press(1, second, rig.view);
        QTest::touchEvent(rig.view, touch).move(0, first, rig.view).move(1, second, rig.view);
        QTest::touchEvent(rig.view, touch).move(0, first, rig.view).move(1, first + QPoint(0, 200), rig.view);
        // The gap goes from 100 to 200 px, so 900 × 100 / 200 = 450.
        QCOMPARE(rig.view->camera().distance, 450.0); // the fingers moved twice as far apart
        // The finger left on the map keeps the gesture open, so neither a tap nor an interaction
        // is reported yet.
        QTest::touchEvent(rig.view, touch).stationary(0).release(1, first + QPoint(0, 200), rig.view);
        QVERIFY(rig.selected.isEmpty());
        QCOMPARE(rig.interactions, 0);
        QTest::touchEvent(rig.view, touch).release(0, first, rig.view);
        QVERIFY(rig.selected.isEmpty()); // the gesture was no tap
        QCOMPARE(rig.interactions, 1);
    }

    void aOneFingerTouchTapFocuses()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        const OrbitHit *c = hitOf(*rig.view, "c");
        QVERIFY(c);
        static QPointingDevice *touch = QTest::createTouchDevice(); // kept for the run, as Qt keeps devices
        const QPoint at = c->rect.center().toPoint();
        QTest::touchEvent(rig.view, touch).press(0, at, rig.view);
        // Moves by about 2.8 px, short of a drag.
        QTest::touchEvent(rig.view, touch).move(0, at + QPoint(2, 2), rig.view);
        QTest::touchEvent(rig.view, touch).release(0, at + QPoint(2, 2), rig.view);
        QCOMPARE(rig.selected, QStringList{"c"});
        QCOMPARE(rig.interactions, 1);
    }

    void theZoomButtonsDollyThenReport()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        rig.view->camera().distance = 900;
        QWidget *zoomIn = shownWithLabel(rig.window, "Zoom in");
        QWidget *zoomOut = shownWithLabel(rig.window, "Zoom out");
        QVERIFY(zoomIn && zoomOut);
        QTest::mouseClick(zoomIn, Qt::LeftButton);
        QCOMPARE(rig.view->camera().distance, 900 * 0.78);
        QCOMPARE(rig.interactions, 1);
        QTest::mouseClick(zoomOut, Qt::LeftButton);
        // 900 × 0.78 = 702, then × 1.28 = 898.56: the two factors aren't inverses, so in and out
        // again doesn't end at 900.
        QCOMPARE(rig.view->camera().distance, 900 * 0.78 * 1.28);
        QCOMPARE(rig.interactions, 2);
        QVERIFY(rig.selected.isEmpty());
    }

    void theTickerSleepsAfterTenQuietSeconds()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        FrameTicker &ticker = rig.view->frameTicker();
        QVERIFY(ticker.isRunning());
        // 570 frames, with no settle() before them, so the time runs from the opening; the next 36
        // bring it to 10.1 s.
        rig.tick(9.5);
        QVERIFY(ticker.isRunning()); // the intro is over, but the root still sways
        rig.tick(0.6);
        QVERIFY(!ticker.isRunning());
        PaintCounter counter;
        rig.view->installEventFilter(&counter);
        // Paints asked for before the sleep are let through now, so that they aren't counted
        // against it.
        QCoreApplication::processEvents();
        const int paints = counter.paints;
        const double clock = rig.view->clock();
        const Vec3 direction = rig.view->camera().direction;
        // tick() is called by hand even though the ticker is stopped, so the sleeping map has to
        // ignore it.
        rig.tick(1.0);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, paints);
        QCOMPARE(rig.view->clock(), clock);
        QVERIFY(angleBetween(direction, rig.view->camera().direction) == 0.0);
        // Any gesture wakes it.
        sendMouse(*rig.view, QEvent::MouseButtonPress, QPointF(5, 400), 1);
        QVERIFY(ticker.isRunning());
        sendMouse(*rig.view, QEvent::MouseButtonRelease, QPointF(5, 400), 2);
        rig.tick(0.1);
        QVERIFY(rig.view->clock() > clock);
    }

    void aNewGraphObjectPlaysItsIntroTheSameOneNothing()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        rig.controller.focus("a");
        rig.settle();
        const OrbitGraphPtr same = rig.view->graph();
        rig.view->setGraph(same);
        QCoreApplication::processEvents();
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("a"));
        QVERIFY(!rig.view->camera().flight());

        const OrbitGraphPtr next = laidOutGraceSample();
        rig.view->setGraph(next);
        // The old focus goes at once, but the new intro starts only once events are processed.
        QVERIFY(!rig.view->focusedId());
        QCoreApplication::processEvents();
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("t:grace"));
        const auto &flight = rig.view->camera().flight();
        QVERIFY(flight);
        const OrbitView goal =
            rig.view->camera().focusView(*next, *next->root(), QSizeF(rig.view->size()), true);
        QCOMPARE(flight->from.distance, goal.distance * 2.4);
        QVERIFY(sameView(flight->to, goal));
        QCOMPARE(rig.selected, QStringList{"a"}); // the intro tells nobody
    }

    void reducedMotionOpensOnTheRootsViewAtOnce()
    {
        // Set before the rig exists, so the opening itself already runs without motion.
        MotionPreference::instance().setAnimationsDisabled(true);
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.tick(1.0 / 60);
        const OrbitView goal = rig.view->camera().focusView(*rig.view->graph(), *rig.view->graph()->root(),
                                                            QSizeF(rig.view->size()), true);
        QVERIFY(sameView(rig.view->camera().view(), goal));
        QVERIFY(!rig.view->camera().flight());
        rig.tick(2.0);
        QVERIFY(sameView(rig.view->camera().view(), goal)); // no sway either
        // A focus jumps; a drag still turns.
        rig.controller.focus("c");
        QVERIFY(!rig.view->camera().flight());
        const Vec3 before = rig.view->camera().direction;
        // 40 px × 0.0065 = 0.26, above the limit of 0.2.
        dragAlong(*rig.view, {QPointF(20, 400), QPointF(60, 400)});
        QVERIFY(angleBetween(before, rig.view->camera().direction) > 0.2);
    }

    void aResizeRefitsTheFocusedNode()
    {
        OrbitMapRig rig(overlappingGraph());
        QVERIFY(rig.open());
        rig.settle();
        rig.controller.focus("d");
        rig.settle();
        rig.window.resize(500, 700);
        QCoreApplication::processEvents();
        // Six frames do, far fewer than the 180 that settle() allows for a flight.
        rig.tick(0.1);
        const OrbitView goal = rig.view->camera().focusView(*rig.view->graph(), *rig.view->graph()->byId("d"),
                                                            QSizeF(rig.view->size()), false);
        QVERIFY(sameView(rig.view->camera().view(), goal));
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("d"));
    }

    void aRootIdThatNamesNoNodeLeavesTheMapAlone()
    {
        OrbitMapRig rig(overlappingGraph("missing"));
        QVERIFY(rig.open());
        QVERIFY(!rig.view->focusedId());
        const OrbitView before = rig.view->camera().view();
        QVERIFY(!rig.view->camera().flight());
        // With no root to name, the button is called just Recenter; a click on it and the resize
        // both leave the camera where it was and report nothing.
        QWidget *recenter = shownWithLabel(rig.window, "Recenter");
        QVERIFY(recenter);
        QTest::mouseClick(recenter, Qt::LeftButton);
        rig.window.resize(640, 480);
        QCoreApplication::processEvents();
        QVERIFY(!rig.view->focusedId());
        QVERIFY(sameView(before, rig.view->camera().view()));
        QVERIFY(rig.selected.isEmpty());
        QCOMPARE(rig.interactions, 0);
        // Its nodes can still be focused, and no back pill offers a missing root.
        rig.controller.focus("a");
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("a"));
        QVERIFY(!rig.view->chrome()->backPill()->isVisible());
    }
};

// Checks the buttons laid over the map. They are looked up by accessible name, so these tests also
// hold the wording read out to screen reader users.
class OrbitMapChromeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBackPillShowsOnlyAwayFromTheRoot()
    {
        OrbitMapRig rig(laidOutGraceSample(), {900, 500});
        OrbitMapChrome &chrome = *rig.view->chrome();
        QVERIFY(rig.open());
        QVERIFY(!chrome.backPill()->isVisible()); // on the root
        QVERIFY(shownWithLabel(rig.window, "Zoom in"));
        QVERIFY(shownWithLabel(rig.window, "Zoom out"));
        QVERIFY(shownWithLabel(rig.window, "Recenter on Grace"));
        QVERIFY(!shownWithLabel(rig.window, "Back to Grace"));
        // Hands the chrome an empty focus directly: the pill needs a focused node, and one other
        // than the root.
        chrome.setState(rig.view->graph(), std::nullopt);
        QVERIFY(!chrome.backPill()->isVisible()); // on nothing
        rig.settle();
        rig.controller.focus("p:john-3-16");
        QWidget *back = shownWithLabel(rig.window, "Back to Grace");
        QVERIFY(back);
        QCOMPARE(back, static_cast<QWidget *>(chrome.backPill()));
        // The pill's own label is just Grace; the longer Back to Grace is its accessible name.
        QCOMPARE(chrome.backPill()->look().label, QString("Grace"));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("t:grace"));
        QCOMPARE(rig.selected, (QStringList{"p:john-3-16", "t:grace"}));
        // Two selections but one interaction: the first focus came from the controller, the second
        // from the click.
        QCOMPARE(rig.interactions, 1);
        QVERIFY(!chrome.backPill()->isVisible());
    }

    void theRecenterPillGoesHome()
    {
        OrbitMapRig rig(laidOutGraceSample(), {900, 500});
        QVERIFY(rig.open());
        rig.settle();
        // Away from the root first, or recentering would change nothing that the focus check could
        // see.
        rig.controller.focus("h1");
        QWidget *recenter = shownWithLabel(rig.window, "Recenter on Grace");
        QVERIFY(recenter);
        QTest::mouseClick(recenter, Qt::LeftButton);
        QCOMPARE(rig.view->focusedId().value_or("none"), QString("t:grace"));
        QCOMPARE(rig.interactions, 1);
    }
};

LECTORIO_TEST(OrbitMapViewTest)
LECTORIO_TEST(OrbitMapChromeTest)
#include "orbit_map_view_test.moc"
