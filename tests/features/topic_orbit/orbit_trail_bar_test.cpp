/*
 * Walks a small graph and checks how the trail bar shows the walk as crumbs. A test records visits
 * in the trail, passes graph and trail to the bar with setTrail, then reads the crumbs or clicks
 * them. Clicks come back through a callback that collects ids; the bar does not move the trail
 * itself, so the test makes the visit.
 */
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "shared/widgets/text/kit_semantics.h"
#include "support/test_registry.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;

namespace {

OrbitGraphPtr walkGraph()
{
    QList<OrbitNode> nodes{{.id = "t", .kind = OrbitNodeKind::topic, .label = "Grace"},
                           {.id = "l", .kind = OrbitNodeKind::letter, .label = "Luther"},
                           {.id = "p", .kind = OrbitNodeKind::passage, .label = "John 3:16"}};
    // The first edge has a label and the second has none, so crumb names can be checked both ways:
    // "from Grace, tagged" and plain "from Luther".
    QList<OrbitEdge> edges{{.from = "t", .to = "l", .label = "tagged"}, {.from = "l", .to = "p"}};
    return std::make_shared<OrbitGraph>(edges, nodes, "t");
}

// The callbacks capture this, so the rig has to stay where it was built. The window is declared
// after graph, trail and taps and is destroyed before them, taking the bar with it while the data
// its callbacks use still exists.
struct TrailBarRig {
    OrbitGraphPtr graph = walkGraph();
    OrbitTrail trail;
    QStringList taps;
    QWidget window;
    OrbitTrailBar *bar;

    TrailBarRig()
    {
        trail.syncWith(graph);
        bar = new OrbitTrailBar(
            graph, trail, [this](const QString &id) { taps.append(id); },
            [this](const QString &from, const QString &to) { return orbitStepRelation(*graph, from, to); }, &window);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(bar);
        // The stretch takes up the spare height, so the bar is not pulled to fill the window.
        column->addStretch();
        window.resize(600, 200);
        window.show();
    }
};

} // namespace

class OrbitTrailBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheRootTakesNoSpace()
    {
        TrailBarRig rig;
        // A child of an unshown window is never visible, so without this wait the next check would
        // pass for the wrong reason.
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        QVERIFY(!rig.bar->isVisible());
        QVERIFY(rig.bar->crumbs().isEmpty());
        rig.trail.visit("l");
        rig.bar->setTrail(rig.graph, rig.trail);
        QVERIFY(rig.bar->isVisible());
        QVERIFY(rig.bar->heightForWidth(600) > 0);
    }

    void stepsReadAsTheirPlaceInTheWalk()
    {
        TrailBarRig rig;
        rig.trail.visit("l");
        rig.trail.visit("p");
        rig.trail.visit("gone"); // an id the graph lacks is skipped
        rig.bar->setTrail(rig.graph, rig.trail);
        const QList<OrbitTrailCrumb *> crumbs = rig.bar->crumbs();
        // The root is in the trail without a visit, so Grace, Luther and John 3:16 make three.
        QCOMPARE(crumbs.size(), 3);
        // "gone" was the last visit but is not shown: "p" is the last step shown.
        QCOMPARE(crumbs[0]->accessibleName(), QString("Return to Grace"));
        QCOMPARE(crumbs[1]->accessibleName(), QString("Return to Luther, from Grace, tagged"));
        QCOMPARE(crumbs[2]->accessibleName(), QString("John 3:16, current, from Luther"));
        QVERIFY(crumbs[2]->isCurrent());
        QVERIFY(semanticsSelected(crumbs[2]));
        QVERIFY(!semanticsSelected(crumbs[0]));
    }

    void tappingAnEarlierStepAsksForIt()
    {
        TrailBarRig rig;
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        rig.trail.visit("l");
        rig.trail.visit("p");
        rig.bar->setTrail(rig.graph, rig.trail);
        const QList<OrbitTrailCrumb *> crumbs = rig.bar->crumbs();
        QTest::mouseClick(crumbs[2], Qt::LeftButton); // the current step does not react
        QVERIFY(rig.taps.isEmpty());
        QTest::mouseClick(crumbs[1], Qt::LeftButton);
        QCOMPARE(rig.taps, QStringList{"l"});
        // Walking back keeps the crumb and makes it current.
        rig.trail.visit("l");
        rig.bar->setTrail(rig.graph, rig.trail);
        QCOMPARE(rig.bar->crumbs().size(), 2);
        // Compares pointers: the widget has to be reused, not rebuilt. It also guards the next
        // line, which reads through the list fetched before the update.
        QCOMPARE(rig.bar->crumbs()[1], crumbs[1]);
        QVERIFY(crumbs[1]->isCurrent());
    }
};

LECTORIO_TEST(OrbitTrailBarTest)
#include "orbit_trail_bar_test.moc"
