/*
 * Opens a map panel in a real window and checks that one selection is shown alike by its card,
 * hint, trail and map. A rig builds the panel, records the scopes handed to the card builder and
 * gives the map a hand-moved clock, so a camera flight stands still while no test ticks it. Tests
 * open the rig first, since visibility means little before the window is exposed, then steer
 * through the controller or a recorded scope.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/manual_frame_clock.h"
#include "support/orbit_sample_graphs.h"
#include "support/test_registry.h"
#include "utils/frame_ticker.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A chain t to p to l with no edge from t to l, so the relation shown for l has to start at p and
// can't be mistaken for one from the root.
OrbitGraphPtr pairGraph()
{
    QList<OrbitNode> nodes{{.id = "t", .kind = OrbitNodeKind::topic, .label = "Grace", .position = {0, 0, 0}},
                           {.id = "p", .kind = OrbitNodeKind::passage, .label = "John 3:16", .position = {200, 0, 0}},
                           {.id = "l", .kind = OrbitNodeKind::letter, .label = "Luther", .position = {0, 200, 0}}};
    QList<OrbitEdge> edges{{.from = "t", .to = "p", .label = "cited"}, {.from = "p", .to = "l", .label = "quotes"}};
    return std::make_shared<OrbitGraph>(edges, nodes, "t");
}

OrbitGraphPtr rootOnly()
{
    return std::make_shared<OrbitGraph>(QList<OrbitEdge>{},
                                        QList<OrbitNode>{{.id = "t", .kind = OrbitNodeKind::topic, .label = "Grace"}},
                                        "t");
}

// The window owns the panel, and frames is declared before it, so the clock is still alive while
// the window's destructor deletes the map that uses it.
struct PanelRig {
    ManualFrameClock frames;
    QWidget window;
    QList<OrbitCardScope> scopes;
    KitText *empty = new KitText("Nothing linked yet", {});
    OrbitMapPanel *panel;

    explicit PanelRig(OrbitGraphPtr graph)
    {
        panel = new OrbitMapPanel(std::move(graph),
                                  {.cardBuilder =
                                       [this](const OrbitCardScope &scope) -> QWidget * {
                                           // Keeping the scope lets a test read the relation and
                                           // later call close or focus as the card would.
                                           scopes.append(scope);
                                           return new KitText(scope.node.label, {});
                                       },
                                   .legend = new KitText("Legend", {}),
                                   .hint = "Tap a node",
                                   .height = 300,
                                   .empty = empty},
                                  &window);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(panel);
        column->addStretch();
        window.resize(700, 700);
        useManualTicks();
    }

    void useManualTicks()
    {
        // There is no map for a graph of the root alone, so the null check is what lets the rig be
        // built with rootOnly().
        if (panel->mapView())
            panel->mapView()->frameTicker().useManualTicks(frames.clock());
    }

    bool open()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        // Runs work still queued after the first layout, before a test looks at the panel.
        QCoreApplication::processEvents();
        return true;
    }
};

} // namespace

class OrbitMapPanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLoneRootShowsOnlyTheEmptyView()
    {
        PanelRig rig(rootOnly());
        QVERIFY(rig.open());
        QVERIFY(rig.empty->isVisible());
        // Neither map nor trail is built at all here, which is more than being hidden.
        QVERIFY(!rig.panel->mapView());
        QVERIFY(!rig.panel->trailBar());

        PanelRig two(pairGraph());
        QVERIFY(two.open());
        QVERIFY(!two.empty->isVisible());
        QVERIFY(two.panel->mapView() && two.panel->mapView()->isVisible());
        QCOMPARE(two.panel->mapView()->height(), 300);
    }

    void selectingShowsTheCardInPlaceOfTheHint()
    {
        PanelRig rig(pairGraph());
        QVERIFY(rig.open());
        QVERIFY(rig.panel->hint()->isVisible());
        QVERIFY(!rig.panel->card());
        QVERIFY(!rig.panel->trailBar()->isVisible()); // the root alone
        rig.panel->controller().focus("p");
        QCOMPARE(rig.panel->selectedId().value_or("none"), QString("p"));
        QVERIFY(!rig.panel->hint()->isVisible());
        QVERIFY(rig.panel->card() && rig.panel->card()->isVisible());
        // One focus builds one card, and at once: no events were processed since the call.
        QCOMPARE(rig.scopes.size(), 1);
        QCOMPARE(rig.scopes[0].node.id, QString("p"));
        QVERIFY(rig.scopes[0].relation);
        QCOMPARE(rig.scopes[0].relation->from.id, QString("t"));
        QCOMPARE(rig.scopes[0].relation->label, QString("cited"));
        QCOMPARE(rig.panel->trail().ids(), (QStringList{"t", "p"}));
        QVERIFY(rig.panel->trailBar()->isVisible());
        // Closing clears the selection; the hint returns.
        const OrbitCardScope shown = rig.scopes[0]; // the list grows under a running call
        shown.close();
        QCoreApplication::processEvents();
        QVERIFY(!rig.panel->selectedId());
        QVERIFY(!rig.panel->card());
        QVERIFY(rig.panel->hint()->isVisible());
    }

    void theScopesFocusFliesTheMapAndSelects()
    {
        PanelRig rig(pairGraph());
        QVERIFY(rig.open());
        rig.panel->controller().focus("p");
        const OrbitCardScope shown = rig.scopes[0]; // the list grows under a running call
        shown.focus("l");
        QCOMPARE(rig.panel->selectedId().value_or("none"), QString("l"));
        QCOMPARE(rig.panel->mapView()->focusedId().value_or("none"), QString("l"));
        // Nothing ticks the clock in this test, so the flight begun by the focus is still under
        // way.
        QVERIFY(rig.panel->mapView()->camera().flight());
        QCOMPARE(rig.scopes.constLast().node.id, QString("l"));
        // p was selected when l was asked for, so the relation starts there.
        QCOMPARE(rig.scopes.constLast().relation->from.id, QString("p"));
        QCOMPARE(rig.panel->trail().ids(), (QStringList{"t", "p", "l"}));
        // A trail step focuses through the controller too.
        QTest::mouseClick(rig.panel->trailBar()->crumbs()[0], Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(rig.panel->selectedId().value_or("none"), QString("t"));
        // Going to a node already on the trail cuts the trail behind it: t, p, l becomes t, not t,
        // p, l, t.
        QCOMPARE(rig.panel->trail().ids(), QStringList{"t"});
    }

    void aNewGraphObjectClearsTheSelection()
    {
        PanelRig rig(pairGraph());
        QVERIFY(rig.open());
        rig.panel->controller().focus("p");
        const OrbitGraphPtr same = rig.panel->mapView()->graph();
        // The panel compares graph objects, not their contents: the same pointer keeps the
        // selection, while the equal graph built next resets it.
        rig.panel->setGraph(same);
        QCOMPARE(rig.panel->selectedId().value_or("none"), QString("p"));
        rig.panel->setGraph(pairGraph());
        QVERIFY(!rig.panel->selectedId());
        QVERIFY(!rig.panel->card());
        QCOMPARE(rig.panel->trail().ids(), QStringList{"t"});
        QVERIFY(rig.panel->hint()->isVisible());
        // A graph of the root alone shows the empty view again.
        rig.panel->setGraph(rootOnly());
        QVERIFY(rig.empty->isVisible());
        // The map made for the earlier graph still exists and is only hidden, unlike in a panel
        // that began with a lone root.
        QVERIFY(!rig.panel->mapView()->isVisible());
    }
};

LECTORIO_TEST(OrbitMapPanelTest)
#include "orbit_map_panel_test.moc"
