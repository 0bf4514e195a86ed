/*
 * Shows the panel with full node cards in a host window, saves screenshots and checks the card,
 * trail and map they picture. The verse data is loaded before each test, as the cards quote from
 * it. A test sets the palette, builds the services and then the host, ticks the intro to its end,
 * walks to one or more nodes and then takes the shot, once the verse has arrived or the wait has
 * run out.
 */
#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_legend.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_chrome.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "features/topic_orbit/presentation/widgets/orbit_verse_text.h"
#include "orbit_card_rig.h"
#include "orbit_map_rig.h"
#include "services/bible/bible_json_service.h"
#include "support/booted_window.h"
#include "support/orbit_sample_graphs.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The test host: the page colour behind a panel with the sample's legend and node cards.
class OrbitTestHost final : public QWidget {
public:
    // The card builder keeps a reference to services, so the caller must declare it before the
    // host and let it live longer.
    OrbitTestHost(OrbitCardRig &services, QSize size)
    {
        auto graph = sampleOrbitGraph();
        // Positions must be there before the panel gets the graph; a seed from a fixed string
        // keeps them from depending on the time of the run.
        layoutOrbitGraph(*graph, stableSeed("grace"));
        auto *legend = new OrbitLegend({OrbitNodeKind::topic, OrbitNodeKind::passage, OrbitNodeKind::letter,
                                        OrbitNodeKind::hymn, OrbitNodeKind::related, OrbitNodeKind::note,
                                        OrbitNodeKind::reference},
                                       true);
        const OrbitGraphPtr shared = graph;
        panel = new OrbitMapPanel(
            shared,
            {.cardBuilder =
                 [&services, shared](const OrbitCardScope &scope) -> QWidget * {
                     // The root is read from the captured graph, so this holds as long as the
                     // panel keeps showing that same graph.
                     return new OrbitNodeCard({.node = scope.node,
                                               .translation = "kjv",
                                               .isRoot = scope.node.id == shared->rootId(),
                                               .relation = scope.relation},
                                              {.router = *services.router, .study = &services.study});
                 },
             .legend = legend,
             .hint = "Tap a node to see how it connects",
             .height = 400},
            this);
        // Set before the host is shown, so no frame of the real clock can move the camera ahead of
        // tick().
        panel->mapView()->frameTicker().useManualTicks(frames.clock());
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 20);
        column->addWidget(panel);
        column->addStretch();
        resize(size);
    }

    void tick(double seconds) { tickFrames(*panel->mapView(), frames, seconds); }

    // Focuses through the controller, as a trail step or a host card would, and lets the flight land.
    void walkTo(const QString &id)
    {
        panel->controller().focus(id);
        QCoreApplication::processEvents();
        // 180 frames of 1/60 s, after the queued work of the focus has run.
        tick(3.0);
    }

    // Waits for the card's verse (when it has one) and grabs the window.
    QImage shot()
    {
        if (auto *verse = panel->card() ? panel->card()->findChild<OrbitVerseText *>() : nullptr) {
            // A verse that settled before the spy existed would send no further signal, and wait()
            // would then last its full 20 s.
            if (verse->isLoading()) {
                QSignalSpy settled(verse, &OrbitVerseText::settled);
                settled.wait(20000);
            }
        }
        // Newly arrived text can change the card's height, so pending layout work is done before
        // the grab.
        QCoreApplication::processEvents();
        return grab().toImage();
    }

    OrbitMapPanel *panel;
    ManualFrameClock frames;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

} // namespace

class OrbitMapScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { runWithin(BibleJsonService::instance().loadBibleData("kjv"), 60s); }
    // The palette is global state; cleanup() runs after a failed check too, so a light run can't
    // colour the next test.
    void cleanup() { AppColors::applyPalette(BibleThemePalette::byId("dark")); }

    void samplePassageThroughTwoSteps_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << "light" << "orbit-map-sample-1280x800.png";
        QTest::newRow("dark") << "dark" << "orbit-map-sample-dark-1280x800.png";
    }

    void samplePassageThroughTwoSteps()
    {
        QFETCH(QString, palette);
        QFETCH(QString, file);
        // Applied before any widget exists, so colours read in a constructor come from this
        // palette too.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        OrbitCardRig services;
        OrbitTestHost host(services, {1280, 800});
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCoreApplication::processEvents();
        host.tick(3.0); // the intro
        host.walkTo("l2");
        host.walkTo("p:john-3-16");
        const QImage shot = host.shot();
        // Holds at a device pixel ratio of 1, since a grab is measured in device pixels.
        QCOMPARE(shot.size(), QSize(1280, 800));
        QVERIFY(shot.save(screenShotPath(file)));

        OrbitMapPanel &panel = *host.panel;
        // Each walk adds one step behind the root, where the trail begins.
        QCOMPARE(panel.trail().ids(), (QStringList{"t:grace", "l2", "p:john-3-16"}));
        const QList<OrbitTrailCrumb *> crumbs = panel.trailBar()->crumbs();
        QCOMPARE(crumbs.size(), 3);
        QCOMPARE(crumbs[2]->accessibleName(), QString("John 3:16, current, from A Letter on Faith, AI-tagged"));
        auto *card = qobject_cast<OrbitNodeCard *>(panel.card());
        QVERIFY(card);
        QVERIFY(card->action());
        QCOMPARE(card->action()->label(), QString("Read in Bible"));
        const QStringList texts = card->texts();
        QVERIFY2(texts.contains("John 3:16"), qPrintable(texts.join('|')));
        QVERIFY2(texts.join('|').contains("For God so loved the world"), qPrintable(texts.join('|')));
        QVERIFY(panel.mapView()->chrome()->backPill()->isVisible());
        // The map box is rounded: its corners let the page show through.
        const QImage frame = panel.mapView()->paintFrame();
        QCOMPARE(frame.pixelColor(0, 0).alpha(), 0);
        // The middle of the top edge is opaque, so the clear corner comes from the rounding and
        // not from an empty frame.
        QCOMPARE(frame.pixelColor(frame.width() / 2, 1).alpha(), 255);
        QVERIFY(!panel.hint()->isVisible());
    }

    void letterCardOnANarrowWindow()
    {
        AppColors::applyPalette(BibleThemePalette::byId("light"));
        OrbitCardRig services;
        OrbitTestHost host(services, {700, 1000});
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCoreApplication::processEvents();
        host.tick(3.0);
        host.walkTo("l1");
        const QImage shot = host.shot();
        QCOMPARE(shot.size(), QSize(700, 1000));
        QVERIFY(shot.save(screenShotPath("orbit-map-panel-700x1000.png")));
        // qobject_cast gives null both for no card and for a widget of another class, and the next
        // line stops the test on either.
        auto *card = qobject_cast<OrbitNodeCard *>(host.panel->card());
        QVERIFY(card);
        QCOMPARE(card->action()->label(), QString("Read letter"));
        QVERIFY(card->texts().contains("Augustine of Hippo · AD 426 · Latin"));
        QVERIFY(card->geometry().right() <= host.width());
    }
};

LECTORIO_TEST(OrbitMapScreenTest)
#include "orbit_map_screen_test.moc"
