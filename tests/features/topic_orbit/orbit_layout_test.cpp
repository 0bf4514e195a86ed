/*
 * Checks how orbit nodes get their places in space, from the seed made out of a text to the final
 * positions on the graph. placeOrbitNodes() gives each node a depth, a ring radius and two angles;
 * relaxOrbitPlacement() then pushes crowded nodes apart; layoutOrbitGraph() covers both steps and
 * writes the positions into the graph. Tests on the placement alone can demand exact angles, while
 * tests on the full layout mostly check what must survive relaxation: radius, polar range and
 * repeatability. Random draws come from the seed, so expected values can be worked out by hand.
 */
#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/application/orbit_placement.h"
#include "support/orbit_sample_graphs.h"
#include "support/test_registry.h"
#include "utils/seeded_random.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace lectorio;
using lectorio::test::generatedOrbitGraph;
using lectorio::test::sampleOrbitGraph;

namespace {

// One degree in radians; the tests state angles in degrees and the placement holds radians.
constexpr double layoutDegree = std::numbers::pi / 180.0;

OrbitNode layoutNode(const QString &id, OrbitNodeKind kind = OrbitNodeKind::topic)
{
    return {.id = id, .kind = kind, .label = id};
}

// root – d1 – d2 – d3 – d4 – d5, one node per depth.
OrbitGraph layoutChain()
{
    QList<OrbitNode> nodes{layoutNode("root")};
    QList<OrbitEdge> edges;
    for (int depth = 1; depth <= 5; ++depth) {
        nodes.append(layoutNode(QStringLiteral("d%1").arg(depth)));
        // The root is at index 0 and d1 to d5 follow in order, so the node at depth - 1 is the
        // parent.
        edges.append({.from = nodes[depth - 1].id, .to = nodes[depth].id});
    }
    return OrbitGraph(edges, nodes, "root");
}

// The polar angle counts from the -z axis: 0 for a point straight along -z, 90 degrees in the
// plane z = 0. The point must not be the origin, since its length is the divisor.
double polarOf(const Vec3 &p)
{
    return std::acos(-p.z / p.length());
}

} // namespace

class OrbitLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stableSeed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seed");
        QTest::newRow("empty") << QString() << 7;
        // Traced from the start value 7: 7·31 + 97 = 314, 314·31 + 98 = 9832, 9832·31 + 99 =
        // 304891.
        QTest::newRow("abc") << QStringLiteral("abc") << 304891;
        // 7·31 + 97 + ... kept to 31 bits at every step, as masking at the end.
        QTest::newRow("one letter") << QStringLiteral("a") << 7 * 31 + 97;
    }
    void stableSeed()
    {
        QFETCH(QString, text);
        QFETCH(int, seed);
        QCOMPARE(lectorio::stableSeed(text), seed);
    }

    void stableSeedStaysPositiveOn31Bits()
    {
        // Long enough to overflow 31 bits many times, with Greek letters so that code units above
        // 255 take part too.
        const QString longText = QStringLiteral("topic:the-grace-of-god-that-brings-salvation-ΧάριςΓ").repeated(9);
        quint64 wide = 7;
        // The 64-bit value wraps as well, but multiplying and adding carry only upwards, so its
        // low 31 bits stay right and can be masked once at the end.
        for (QChar c : longText)
            wide = wide * 31 + c.unicode();
        const int seed = lectorio::stableSeed(longText);
        QVERIFY(seed > 0);
        QCOMPARE(quint64(seed), wide & 0x7FFFFFFFu);
    }

    void oneSeedGivesOneArrangementAndTheRootStaysAtTheCentre()
    {
        auto first = sampleOrbitGraph();
        auto second = sampleOrbitGraph();
        auto other = sampleOrbitGraph();
        // Three separate graphs are needed because the layout writes into the graph it is given.
        const int seed = lectorio::stableSeed("grace");
        layoutOrbitGraph(*first, seed);
        layoutOrbitGraph(*second, seed);
        layoutOrbitGraph(*other, seed + 1);
        QCOMPARE(first->root()->position, Vec3{});
        double moved = 0;
        for (qsizetype i = 0; i < first->nodes().size(); ++i) {
            const Vec3 a = first->nodes()[i].position;
            QVERIFY((a - second->nodes()[i].position).length() < 1e-9);
            // Tracks the largest shift of any node; it is enough that one node moves by more than
            // 1 under the next seed.
            moved = std::max(moved, (a - other->nodes()[i].position).length());
        }
        QVERIFY2(moved > 1.0, "another seed moves the nodes");
    }

    // One first-ring node: no force reaches it (the root is 250 away, beyond the
    // repulsion's reach, and links to the root have no spring), so it stays where
    // its two draws put it.
    void aLoneNeighbourLandsWhereItsDrawsPutIt()
    {
        OrbitGraph graph({{.from = "root", .to = "p"}}, {layoutNode("root"), layoutNode("p", OrbitNodeKind::letter)},
                         "root");
        const int seed = 918273;
        layoutOrbitGraph(graph, seed);
        // Replays the layout's own draws, so the order matters: the first one shifts the azimuth,
        // the second the polar angle.
        SeededRandom random(seed);
        // A letter's sector starts at 285 degrees. As the sole neighbour it owns the full circle
        // and sits in the middle of it, half a turn on, give or take 0.04 rad.
        const double azimuth = 285 * layoutDegree + std::numbers::pi + (random.nextDouble() - 0.5) * 0.08;
        const double polar = (56.0 + (random.nextDouble() - 0.5) * 6.0) * layoutDegree;
        // The minus sign on z matches polarOf(): a polar angle of 0 points along -z.
        const Vec3 expected{std::cos(azimuth) * std::sin(polar) * 250, std::sin(polar) * std::sin(azimuth) * 250,
                            -std::cos(polar) * 250};
        QVERIFY((graph.byId("p")->position - expected).length() < 1e-9);
    }

    void nodesKeepTheirRingRadius_data()
    {
        QTest::addColumn<QList<double>>("rings");
        QTest::addColumn<QList<double>>("radii"); // of depths 1 to 5
        // A node's depth is its index in the ring list, and depths past the end use the last
        // radius. With {0, 250, 360}, depth 2 gets 360 and so do depths 3, 4 and 5.
        QTest::newRow("default rings") << defaultOrbitRings() << QList<double>{250, 360, 450, 450, 450};
        QTest::newRow("topic rings") << QList<double>{0, 250, 360} << QList<double>{250, 360, 360, 360, 360};
    }
    void nodesKeepTheirRingRadius()
    {
        QFETCH(QList<double>, rings);
        QFETCH(QList<double>, radii);
        OrbitGraph graph = layoutChain();
        layoutOrbitGraph(graph, 5, rings);
        for (int depth = 1; depth <= 5; ++depth) {
            const Vec3 p = graph.byId(QStringLiteral("d%1").arg(depth))->position;
            QVERIFY2(std::abs(p.length() - radii[depth - 1]) < 1e-9, qPrintable(QString::number(p.length())));
            // Relaxation may turn a node but has to keep it between 40 and 78 degrees; the tiny
            // slack covers rounding at the limits.
            QVERIFY(polarOf(p) >= 40 * layoutDegree - 1e-12 && polarOf(p) <= 78 * layoutDegree + 1e-12);
        }
    }

    void aNodeNoLinkReachesStartsAt70DegreesOnTheThirdRing_data()
    {
        QTest::addColumn<QList<double>>("rings");
        QTest::addColumn<double>("radius");
        QTest::newRow("default rings") << defaultOrbitRings() << 360.0;
        // With no third radius in the list, the last one stands in, here 230.
        QTest::newRow("two radii") << QList<double>{0, 230} << 230.0;
    }
    void aNodeNoLinkReachesStartsAt70DegreesOnTheThirdRing()
    {
        QFETCH(QList<double>, rings);
        QFETCH(double, radius);
        OrbitGraph graph({{.from = "root", .to = "a"}}, {layoutNode("root"), layoutNode("a"), layoutNode("alone")},
                         "root");
        // The placement is looked at first, since 70 degrees is just a starting angle; after the
        // full layout the radius alone is checked.
        const OrbitPlacement placed = placeOrbitNodes(graph, 11, rings);
        QCOMPARE(placed.depth[2], unreachableOrbitDepth);
        QVERIFY(std::abs(placed.polar[2] - 70 * layoutDegree) < 1e-12);
        QVERIFY(std::abs(placed.points[2].length() - radius) < 1e-9);
        layoutOrbitGraph(graph, 11, rings);
        QVERIFY(std::abs(graph.byId("alone")->position.length() - radius) < 1e-9);
    }

    void theFirstRingRunsByKindFromThePassageSector()
    {
        // In index order: letter, topic, passage, topic.
        OrbitGraph graph({{.from = "root", .to = "l"},
                          {.from = "root", .to = "t1"},
                          {.from = "root", .to = "p"},
                          {.from = "root", .to = "t2"}},
                         {layoutNode("root"), layoutNode("l", OrbitNodeKind::letter), layoutNode("t1"),
                          layoutNode("p", OrbitNodeKind::passage), layoutNode("t2")},
                         "root");
        const OrbitPlacement placed = placeOrbitNodes(graph, 3, defaultOrbitRings());
        // Four childless branches get 90 degrees each. Starting from 10 degrees, their centres
        // fall at 55, 145, 235 and 325 degrees.
        const double span = 2 * std::numbers::pi / 4;
        // Node indexes in ring order, with the root at 0. Topics of the same kind keep their index
        // order, so t1 comes before t2.
        const QList<qsizetype> order{3, 2, 4, 1}; // passage, t1, t2, letter
        for (qsizetype p = 0; p < order.size(); ++p) {
            const double centre = 10 * layoutDegree + span * (p + 0.5);
            QVERIFY2(std::abs(placed.azimuth[order[p]] - centre) <= 0.04 + 1e-12, qPrintable(QString::number(p)));
            // Neighbours on the ring alternate between 56 and 66 degrees, each with up to 3
            // degrees of jitter, so the two rows cannot overlap.
            const double polar = (p % 2 == 0 ? 56 : 66) * layoutDegree;
            QVERIFY(std::abs(placed.polar[order[p]] - polar) <= 3 * layoutDegree + 1e-12);
        }
    }

    void branchesTakeRingShareByWeight()
    {
        // a carries three children, b none: a's share is four fifths of the ring.
        OrbitGraph graph({{.from = "r", .to = "a"},
                          {.from = "r", .to = "b"},
                          {.from = "a", .to = "a1"},
                          {.from = "a", .to = "a2"},
                          {.from = "a", .to = "a3"}},
                         {layoutNode("r"), layoutNode("a"), layoutNode("b"), layoutNode("a1"), layoutNode("a2"),
                          layoutNode("a3")},
                         "r");
        const OrbitPlacement placed = placeOrbitNodes(graph, 8, defaultOrbitRings());
        // a counts as itself plus three children, 4 of 5 in total, which makes 288 degrees; b gets
        // the other 72. From the start at 90 degrees, a is centred at 234 and b at 90 + 288 + 36 =
        // 414. Azimuths are compared as they are, without wrapping at 360.
        const double aSpan = 2 * std::numbers::pi * 4 / 5;
        QVERIFY(std::abs(placed.azimuth[1] - (90 * layoutDegree + aSpan / 2)) <= 0.04 + 1e-12);
        QVERIFY(std::abs(placed.azimuth[2] - (90 * layoutDegree + aSpan + std::numbers::pi / 5)) <= 0.04 + 1e-12);
        // Children fan out over at most 1.6 rad, one more step of polar angle out.
        for (qsizetype k = 0; k < 3; ++k) {
            // Three slices of 1.6 / 3 put the children at about -0.533, 0 and +0.533 rad from
            // their parent. The narrow tolerance shows that children get no jitter.
            QVERIFY(std::abs(placed.azimuth[3 + k] - (placed.azimuth[1] + 1.6 / 3 * (k - 1))) < 1e-12);
            QVERIFY(std::abs(placed.polar[3 + k] - std::min(placed.polar[1] + 2 * layoutDegree, 78 * layoutDegree)) <
                    1e-12);
        }
    }

    void tenChildrenShareAtMost1Point6RadiansAroundTheirParent()
    {
        QList<OrbitNode> nodes{layoutNode("root"), layoutNode("parent")};
        QList<OrbitEdge> edges{{.from = "root", .to = "parent"}};
        for (int i = 0; i < 10; ++i) {
            nodes.append(layoutNode(QStringLiteral("c%1").arg(i), OrbitNodeKind::passage));
            edges.append({.from = "parent", .to = nodes.last().id});
        }
        const OrbitGraph graph(edges, nodes, "root");
        const OrbitPlacement placed = placeOrbitNodes(graph, 21, defaultOrbitRings());
        double sum = 0;
        for (qsizetype i = 2; i < nodes.size(); ++i) {
            // Each slice is 0.16 rad wide with the child in its middle, so the outermost ones sit
            // 0.72 rad from the parent, inside the 0.8 limit.
            QVERIFY(std::abs(placed.azimuth[i] - placed.azimuth[1]) <= 0.8 + 1e-12);
            sum += placed.azimuth[i];
        }
        QVERIFY(std::abs(sum / 10 - placed.azimuth[1]) < 1e-12);
        // First to last child spans nine slices of ten: 1.44 rad, not the full 1.6.
        QVERIFY(std::abs(placed.azimuth[11] - placed.azimuth[2] - 1.6 * 9 / 10) < 1e-12);
    }

    void relaxationSpreadsCrowdedNodesApart()
    {
        auto graph = generatedOrbitGraph(300);
        const OrbitPlacement before = placeOrbitNodes(*graph, 4, defaultOrbitRings());
        // Relaxation changes the placement it is given, so it works on a copy and the start stays
        // available for comparison.
        OrbitPlacement after = before;
        relaxOrbitPlacement(after);
        auto closest = [](const QList<Vec3> &points) {
            double least = 1e300;
            // Index 0 is left out as the root, which sits at the centre and is not on a ring.
            for (qsizetype i = 1; i < points.size(); ++i) {
                for (qsizetype j = i + 1; j < points.size(); ++j)
                    least = std::min(least, (points[i] - points[j]).length());
            }
            return least;
        };
        QVERIFY2(closest(after.points) > closest(before.points),
                 qPrintable(QStringLiteral("%1 → %2").arg(closest(before.points)).arg(closest(after.points))));
        for (qsizetype i = 1; i < after.points.size(); ++i) {
            // Nodes slide over their sphere and never in or out, so the radius from before still
            // holds.
            QVERIFY(std::abs(after.points[i].length() - before.radius[i]) < 1e-9);
            QVERIFY(after.polar[i] >= 40 * layoutDegree - 1e-12 && after.polar[i] <= 78 * layoutDegree + 1e-12);
        }
    }

    void aLoneRootAndAnEmptyGraph()
    {
        OrbitGraph lone({}, {layoutNode("root")}, "root");
        layoutOrbitGraph(lone, 1);
        QCOMPARE(lone.root()->position, Vec3{});
        // With no nodes at all the root id finds nothing, and the layout has to return without
        // touching a node.
        OrbitGraph none({}, {}, "root");
        layoutOrbitGraph(none, 1);
        QVERIFY(none.nodes().isEmpty());
    }

    // A root id that names no node: every node is placed as unreachable and relaxed.
    void aMissingRootPlacesEveryNodeAsUnreachable()
    {
        auto sample = sampleOrbitGraph();
        OrbitGraph graph(sample->edges(), sample->nodes(), "t:nowhere");
        QVERIFY(!graph.root());
        const OrbitPlacement placed = placeOrbitNodes(graph, 2, defaultOrbitRings());
        QVERIFY(!placed.rootIndex);
        for (qsizetype i = 0; i < graph.nodes().size(); ++i) {
            QCOMPARE(placed.depth[i], unreachableOrbitDepth);
            QVERIFY(std::abs(placed.polar[i] - 70 * layoutDegree) < 1e-12);
        }
        // The seed is the one used for the placement above, so any distance from placed.points is
        // the work of the relaxation alone.
        layoutOrbitGraph(graph, 2);
        int relaxed = 0;
        for (qsizetype i = 0; i < graph.nodes().size(); ++i) {
            const Vec3 p = graph.nodes()[i].position;
            // 360 is the third default ring, where unreachable nodes belong.
            QVERIFY(std::abs(p.length() - 360) < 1e-9);
            relaxed += (p - placed.points[i]).length() > 1e-6;
        }
        QVERIFY2(relaxed > 0, "the relaxation moved them");
    }
};

LECTORIO_TEST(OrbitLayoutTest)
#include "orbit_layout_test.moc"
