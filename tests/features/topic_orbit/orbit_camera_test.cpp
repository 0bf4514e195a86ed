/*
 * Checks the orbit camera: projecting points, turning and dollying, timed flights between views,
 * and the view chosen to frame a focused node. A flight begins with flyTo and moves only when
 * advance is given seconds; meanwhile target, direction and distance hold the view reached so far.
 * The projection cases set the view first, then call prepare with the viewport, then project. The
 * framing cases work out the expected distance separately, from node positions laid out in
 * advance.
 */
#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/application/orbit_layout.h"
#include "support/orbit_sample_graphs.h"
#include "support/test_registry.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace lectorio;
using lectorio::test::generatedOrbitGraph;
using lectorio::test::sampleOrbitGraph;

namespace {

// The expected numbers come from this size: the centre is (640, 400), and half the shorter side is
// 400.
const QSizeF cameraViewport(1280, 800);

// Fitting a view reads the node positions, so the graph is laid out before it is returned, with a
// seed taken from a fixed word.
std::shared_ptr<OrbitGraph> laidOutSample()
{
    auto graph = sampleOrbitGraph();
    layoutOrbitGraph(*graph, stableSeed("grace"));
    return graph;
}

// The distance that fits these nodes around the focus from direction c.
double fittingDistance(const OrbitNode &focus, const QList<const OrbitNode *> &fit, const Vec3 &c)
{
    const double f = orbitFocalLength(cameraViewport);
    // Half the shorter side over the focal length is the steepest slope from the view axis that
    // still fits on screen. The factor 0.92 keeps a margin at the edge: 0.466 × 0.92 is about
    // 0.429.
    const double fitAngle = (std::min(cameraViewport.width(), cameraViewport.height()) / 2.0) / f * 0.92;
    double u = 210;
    for (const OrbitNode *q : fit) {
        const Vec3 d = q->position - focus.position;
        const double along = Vec3::dot(d, c);
        // From distance u a node is u − along deep and lies its sideways offset from the axis.
        // With 60 added for room, (offset + 60) / (u − along) may not exceed fitAngle, and this is
        // that limit solved for u. A node 100 to the side with along 0 needs 160 / 0.429, about
        // 373. The largest need wins.
        u = std::max(u, along + ((d - c * along).length() + 60) / fitAngle);
    }
    // The cap comes last, so a wide graph gets 1600 even when its nodes would need more. The 210
    // above is the matching lower limit.
    return std::min(u, 1600.0);
}

QList<const OrbitNode *> cameraNodes(const OrbitGraph &graph, const QStringList &ids)
{
    QList<const OrbitNode *> nodes;
    for (const QString &id : ids)
        nodes.append(graph.byId(id));
    return nodes;
}

} // namespace

class OrbitCameraTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void projectsPointsFromSixUnitsInFront()
    {
        OrbitCamera camera;
        camera.direction = {0, 0, 1}; // the eye at (0, 0, 900), looking down -z
        camera.prepare(cameraViewport);
        // 400 is half the viewport's height and 25° half the vertical field of view, so the focal
        // length is about 858 pixels.
        QCOMPARE(camera.focal(), 400.0 / std::tan(25 * std::numbers::pi / 180));
        // The eye is at z = 900, so 895 is only 5 units in front and is refused, as is 950 behind
        // it. At 894 the depth is exactly 6, the nearest that still projects.
        QVERIFY(!camera.project({0, 0, 895}));
        QVERIFY(!camera.project({0, 0, 950}));
        const auto at6 = camera.project({0, 0, 894});
        QVERIFY(at6);
        QCOMPARE(at6->scale, camera.focal() / 6.0);
        QCOMPARE(at6->x, 640.0);
        QCOMPARE(at6->y, 400.0);
        // The target projects to the centre at the camera's distance; up is up on screen.
        const auto target = camera.project(camera.target);
        QVERIFY(std::abs(target->depth - 900) < 1e-9);
        const auto above = camera.project(camera.target + camera.up() * 10.0);
        QVERIFY(above->y < target->y);
        const auto right = camera.project(camera.target + camera.right() * 10.0);
        QVERIFY(right->x > target->x);
    }

    void theRightAxisSurvivesLookingStraightDown()
    {
        OrbitCamera camera;
        // This direction lies along the y axis, where a cross product with that axis has no length
        // and cannot be normalized. The camera must still come up with a unit right axis there.
        camera.direction = {0, 1, 0};
        camera.prepare(cameraViewport);
        QVERIFY(std::abs(camera.right().length() - 1) < 1e-12);
        QVERIFY(camera.project({0, 0, 0}));
    }

    void orbitStopsShortOfThePoles()
    {
        OrbitCamera camera;
        // Ten radians is far past the pole, so the angle from the y axis stops at 0.14, and at π −
        // 0.14 the other way. The direction must remain a unit vector after being held back.
        camera.orbit(0, 10);
        QVERIFY(std::abs(std::acos(camera.direction.y) - 0.14) < 1e-12);
        camera.orbit(0, -10);
        QVERIFY(std::abs(std::acos(camera.direction.y) - (std::numbers::pi - 0.14)) < 1e-12);
        QVERIFY(std::abs(camera.direction.length() - 1) < 1e-12);
    }

    void orbitTurnsYawAboutTheTarget()
    {
        OrbitCamera camera;
        camera.direction = {0, 0, 1};
        // Fixes the sign of the yaw: a negative quarter turn takes the direction from +z to +x.
        camera.orbit(-std::numbers::pi / 2, 0);
        QVERIFY((camera.direction - Vec3{1, 0, 0}).length() < 1e-12);
    }

    void flightDurations_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<bool>("halfTurn");
        QTest::addColumn<double>("seconds");
        // The rows fit 0.25 + 0.55 × base without a turn and 0.25 + base with a half turn: 0.25 +
        // 0.77 = 1.02 for the first and 0.25 + 2.0 = 2.25 for the last.
        QTest::newRow("focus, no turn") << 1.4 << false << 1.02;
        QTest::newRow("focus, half turn") << 1.4 << true << 1.65;
        QTest::newRow("intro, no turn") << 2.0 << false << 1.35;
        QTest::newRow("intro, half turn") << 2.0 << true << 2.25;
    }
    void flightDurations()
    {
        QFETCH(double, base);
        QFETCH(bool, halfTurn);
        QFETCH(double, seconds);
        OrbitCamera camera;
        const Vec3 direction = halfTurn ? camera.direction * -1.0 : camera.direction;
        camera.flyTo({{100, 0, 0}, direction, 400}, {.baseSeconds = base});
        QVERIFY(camera.flight());
        QVERIFY(std::abs(camera.flight()->duration - seconds) < 1e-6);
        // Both kinds of flight move the target by 100 and the distance from 900 to 400, so they
        // differ only by the 250 for the half turn: a lift of 65 without it and 315 with it.
        QVERIFY(std::abs(camera.flight()->lift - ((halfTurn ? 250 : 0) + 30 + 35)) < 1e-5);
    }

    void theLastStepLandsExactlyOnTheGoal()
    {
        OrbitCamera camera;
        const OrbitView goal{{12.3, -4.56, 78.9}, Vec3{-0.3, 0.5, 0.2}.normalized(), 333.3};
        camera.flyTo(goal);
        const double duration = camera.flight()->duration;
        // advance returns true for every step that moves the camera, the landing step included,
        // and false once no flight is left. Halving a double is exact, so the two halves add up to
        // the whole duration and the second step ends the flight.
        QVERIFY(camera.advance(duration * 0.5));
        QVERIFY(camera.distance > 333.3); // the lift swings it out mid-flight
        QVERIFY(camera.advance(duration * 0.5));
        QVERIFY(!camera.flight());
        QCOMPARE(camera.target, goal.target);
        QCOMPARE(camera.direction, goal.direction);
        QCOMPARE(camera.distance, goal.distance);
        QVERIFY(!camera.advance(0.1));
        QCOMPARE(camera.distance, goal.distance);
    }

    void aFlightBetweenOppositeViewsTurnsPerpendicular()
    {
        OrbitCamera camera;
        const Vec3 start = camera.direction;
        // Between opposite directions no single turning plane is given, and a straight blend would
        // pass through a vector of length zero halfway. The flight has to pick a perpendicular one
        // and keep unit length.
        camera.flyTo({{}, start * -1.0, 900});
        (void)camera.advance(camera.flight()->duration / 2);
        QVERIFY(std::abs(Vec3::dot(camera.direction, start)) < 1e-9);
        QVERIFY(std::abs(camera.direction.length() - 1) < 1e-9);
    }

    void instantFlightsAndCancelDropTheFlight()
    {
        OrbitCamera camera;
        camera.flyTo({{1, 2, 3}, {0, 1, 0}, 500});
        QVERIFY(camera.flight());
        // An instant flight replaces the one under way: the view is at the goal at once and
        // nothing is left to advance.
        camera.flyTo({{4, 5, 6}, {0, 0, 1}, 700}, {.instant = true});
        QVERIFY(!camera.flight());
        QCOMPARE(camera.target, (Vec3{4, 5, 6}));
        QCOMPARE(camera.distance, 700.0);
        camera.flyTo({{}, {1, 0, 0}, 300});
        (void)camera.advance(0.2);
        const OrbitView midway = camera.view();
        // Cancelling leaves the camera where the flight had brought it, neither at the goal nor
        // back at the start.
        camera.cancelFlight();
        QVERIFY(!camera.flight());
        QCOMPARE(camera.view().distance, midway.distance);
    }

    void retargetKeepsTheTimingOrJumps()
    {
        OrbitCamera camera;
        // With no flight under way there is no timing to keep, so the new view is taken at once.
        camera.retarget({{7, 7, 7}, {0, 0, 1}, 640});
        QVERIFY(!camera.flight());
        QCOMPARE(camera.distance, 640.0);

        camera.flyTo({{}, {1, 0, 0}, 300});
        (void)camera.advance(0.25);
        // A copy, because retarget changes the flight in place, while the reference below reads
        // the live one. Only the goal may differ; start, elapsed time, duration and lift carry on,
        // so the motion does not restart.
        const OrbitFlight before = *camera.flight();
        camera.retarget({{50, 0, 0}, {0, 1, 0}, 800});
        const OrbitFlight &after = *camera.flight();
        QCOMPARE(after.elapsed, before.elapsed);
        QCOMPARE(after.duration, before.duration);
        QCOMPARE(after.lift, before.lift);
        QCOMPARE(after.from.distance, before.from.distance);
        QCOMPARE(after.to.distance, 800.0);
    }

    void dollyScalesTheGoalWithinItsLimits_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("to");
        // 50 × 0.78 = 39 is held at 40, and 2000 × 1.28 = 2560 is held at 2400; the two middle
        // rows stay inside the limits and are plain products.
        QTest::newRow("in to the nearest") << 50.0 << 0.78 << 40.0;
        QTest::newRow("in") << 900.0 << 0.78 << 702.0;
        QTest::newRow("out") << 900.0 << 1.28 << 1152.0;
        QTest::newRow("out to the farthest") << 2000.0 << 1.28 << 2400.0;
    }
    void dollyScalesTheGoalWithinItsLimits()
    {
        QFETCH(double, from);
        QFETCH(double, factor);
        QFETCH(double, to);
        OrbitCamera camera;
        camera.distance = from;
        camera.dolly(factor);
        QVERIFY(std::abs(camera.distance - to) < 1e-9);
    }

    void dollyDuringAFlightScalesItsGoal()
    {
        OrbitCamera camera;
        camera.flyTo({{}, {1, 0, 0}, 500});
        (void)camera.advance(0.3);
        const double current = camera.distance;
        // During a flight the factor applies to the goal, 500 × 0.5 = 250. The present distance
        // and the elapsed time stay as they were, so the camera does not jump.
        camera.dolly(0.5);
        QVERIFY(camera.flight());
        QCOMPARE(camera.flight()->to.distance, 250.0);
        QCOMPARE(camera.flight()->elapsed, 0.3);
        QCOMPARE(camera.distance, current);
    }

    // A leaf whose one neighbour is the root fits the root and all the root's neighbours.
    void focusOnALeafFitsTheSecondDegree()
    {
        auto graph = laidOutSample();
        const OrbitNode &leaf = *graph->byId("h2");
        QCOMPARE(graph->linksOf("h2").size(), 1);
        OrbitCamera camera;
        const OrbitView view = camera.focusView(*graph, leaf, cameraViewport, false);
        QStringList fit{"t:grace"};
        for (const OrbitEdge &edge : graph->linksOf("t:grace"))
            fit.append(edge.other("t:grace"));
        // The root's links lead back to the leaf as well, and the focused node itself is not among
        // those to be fitted.
        fit.removeAll("h2");
        // The distance depends on the direction looked from, so the view's own direction is used
        // and only its distance is checked.
        const double needed = fittingDistance(leaf, cameraNodes(*graph, fit), view.direction);
        QVERIFY2(std::abs(view.distance - needed) < 1e-9, qPrintable(QStringLiteral("%1 vs %2").arg(view.distance).arg(needed)));
        // Fitting the root alone would need less distance, which shows that the root's other
        // neighbours really counted.
        QVERIFY(needed > fittingDistance(leaf, cameraNodes(*graph, {"t:grace"}), view.direction));
        QCOMPARE(view.target, leaf.position);
        // Everyone fitted stands inside the frame.
        if (view.distance < 1600) {
            // Tried only below 1600, since at the cap some nodes may stand outside the frame. The
            // jump is instant so that project works from the final view.
            camera.flyTo(view, {.instant = true});
            camera.prepare(cameraViewport);
            for (const QString &id : fit) {
                const auto p = camera.project(graph->byId(id)->position);
                QVERIFY(p);
                QVERIFY(std::hypot(p->x - 640, p->y - 400) < 400);
            }
        }
    }

    void focusOnANodeWithThreeNeighboursFitsOnlyThem()
    {
        auto graph = laidOutSample();
        const OrbitNode &letter = *graph->byId("l2");
        QCOMPARE(graph->linksOf("l2").size(), 3);
        const OrbitView view = OrbitCamera().focusView(*graph, letter, cameraViewport, false);
        // Three neighbours are enough on their own: the expected distance counts just these, not
        // what lies beyond them.
        const double needed =
            fittingDistance(letter, cameraNodes(*graph, {"t:grace", "p:john-3-16", "h1"}), view.direction);
        QVERIFY(std::abs(view.distance - needed) < 1e-9);
    }

    void focusOnTheRootFitsEveryNode()
    {
        auto graph = laidOutSample();
        const OrbitNode &root = *graph->root();
        // The last argument is true for the root here and false in the two cases above; with it
        // the view takes in the whole graph.
        const OrbitView view = OrbitCamera().focusView(*graph, root, cameraViewport, true);
        QStringList everyone = graph->ids();
        everyone.removeAll(root.id);
        QVERIFY(std::abs(view.distance - fittingDistance(root, cameraNodes(*graph, everyone), view.direction)) < 1e-9);
    }

    void everyFocusDistanceStaysBetween210And1600()
    {
        for (const auto &graph : {laidOutSample(), generatedOrbitGraph(300)}) {
            // The sample comes already laid out and the generated graph does not; its 300 nodes
            // tell them apart.
            if (graph->nodes().size() == 300)
                layoutOrbitGraph(*graph, stableSeed("generated"));
            for (const OrbitNode &node : graph->nodes()) {
                const OrbitView view = OrbitCamera().focusView(*graph, node, cameraViewport, node.id == graph->rootId());
                QVERIFY2(view.distance >= 210 && view.distance <= 1600, qPrintable(node.id));
                QVERIFY(std::abs(view.direction.length() - 1) < 1e-12);
            }
        }
    }
};

LECTORIO_TEST(OrbitCameraTest)
#include "orbit_camera_test.moc"
