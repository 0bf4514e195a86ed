/*
 * Checks what the orbit map draws for a given graph, camera and focus, and which areas it reports
 * as hits. Most tests go through PainterRig, which lays out a graph, prepares its labels and hands
 * out painters that share one camera and one hits list. plan() exposes the frame as numbers, so
 * link groups, scales and pulses can be compared without reading pixels; paint() draws and refills
 * the hits list. Colours come from the active palette, which init() sets before each test
 * function. The last test also saves a picture per palette.
 */
#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/orbit_sample_graphs.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace lectorio;
using lectorio::test::sampleOrbitGraph;

namespace {

// The camera is fitted to this size and the same size is planned and painted, so a focused node
// ends up where the camera meant it to be.
const QSizeF painterViewport(1280, 800);

// A laid-out graph, a camera, its labels and the hits list, as a map view holds them.
struct PainterRig {
    std::shared_ptr<OrbitGraph> graph;
    OrbitCamera camera;
    OrbitLabelCache labels;
    QList<OrbitHit> hits;

    // Pass false for layOut to keep positions that a test has set by hand; the layout would
    // overwrite them. Labels store their colours when they are rebuilt, so the palette has to be
    // applied before a rig is made.
    explicit PainterRig(std::shared_ptr<OrbitGraph> g, bool layOut = true) : graph(std::move(g))
    {
        if (layOut)
            layoutOrbitGraph(*graph, stableSeed("grace"));
        labels.rebuild(*graph, kitFont(14));
    }

    void focusOn(const QString &id)
    {
        // The id must name a node, as the lookup is dereferenced unchecked.
        const OrbitNode &node = *graph->byId(id);
        // An instant flight puts the camera in its final place at once, so no test has to advance
        // time before planning or painting.
        camera.flyTo(camera.focusView(*graph, node, painterViewport, id == graph->rootId()), {.instant = true});
    }

    // The clock is fixed by default, so two painters made with the same arguments describe the
    // same moment. The frame takes the background from the palette at the time of the call.
    OrbitMapPainter painter(std::optional<QString> focus, bool animate = true, double clock = 0.4)
    {
        return OrbitMapPainter(graph, camera, labels, hits,
                               {.focusId = std::move(focus), .clock = clock, .animate = animate,
                                .background = AppColors::background()});
    }

    QImage paint(std::optional<QString> focus, bool animate = true)
    {
        QImage image(painterViewport.toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it gets a known colour before anything is drawn
        // or compared.
        image.fill(AppColors::background());
        QPainter canvas(&image);
        painter(std::move(focus), animate).paint(canvas, painterViewport);
        return image;
    }

    // The pointer goes into the hits list, so it holds until the next paint refills that list.
    // Null means the node was not drawn.
    const OrbitHit *hitOf(const QString &id) const
    {
        for (const OrbitHit &hit : hits) {
            if (hit.node.id == id)
                return &hit;
        }
        return nullptr;
    }
};

std::shared_ptr<OrbitGraph> placedGraph(const QList<std::pair<QString, Vec3>> &points, const QList<OrbitEdge> &edges)
{
    QList<OrbitNode> nodes;
    for (const auto &[id, position] : points)
        nodes.append({.id = id, .kind = OrbitNodeKind::topic, .label = id, .position = position});
    // The first point given becomes the root, so the list must not be empty.
    return std::make_shared<OrbitGraph>(edges, nodes, points.first().first);
}

// The largest difference in red, green or blue, leaving alpha out: (10, 20, 30) against (12, 20,
// 25) gives 5.
int colourDistance(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

class OrbitMapPainterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this before each test function and each data row, so a palette switched by one
    // row does not leak into the next.
    void init() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light"))); }

    void withoutFocusEveryLinkIsFaintAndNothingPulses()
    {
        PainterRig rig(sampleOrbitGraph());
        const OrbitFramePlan plan = rig.painter(std::nullopt).plan(painterViewport);
        QCOMPARE(plan.faintLinks, rig.graph->edges().size());
        QCOMPARE(plan.nearLinks, 0);
        QVERIFY(plan.focusLinks.isEmpty());
        QVERIFY(plan.pulses.isEmpty());
        // One entry per distinct id, which is why ids() is counted here and not nodes().
        QCOMPARE(plan.nodes.size(), rig.graph->ids().size());
        QCOMPARE(plan.focusScale, 1.35);
        for (const auto &node : plan.nodes)
            QCOMPARE(node.emphasis, 1.0);
    }

    void aFocusSplitsTheLinksAndVeilsTheRest()
    {
        PainterRig rig(sampleOrbitGraph());
        rig.focusOn("l2");
        const OrbitFramePlan plan = rig.painter(QStringLiteral("l2")).plan(painterViewport);
        // l2 has three links, each listed on its own because it is drawn in segments and carries
        // pulses.
        QCOMPARE(plan.focusLinks.size(), 3);
        // Neighbours of l2 (the root, John 3:16, Amazing Grace) touch every other link.
        QVERIFY(plan.nearLinks > 0);
        // The three groups add up to the number of edges, so a link is neither lost nor drawn
        // twice.
        QCOMPARE(plan.faintLinks + plan.nearLinks + 3, rig.graph->edges().size());
        // Two pulses on each of the three focus links.
        QCOMPARE(plan.pulses.size(), 6);
        for (const auto &node : plan.nodes) {
            // The focus and its three direct neighbours keep full emphasis; the other nodes drop
            // to 0.3.
            const bool inSet = QStringList{"l2", "t:grace", "p:john-3-16", "h1"}.contains(node.node->id);
            QCOMPARE(node.emphasis, inSet ? 1.0 : 0.3);
        }
    }

    void aDashedFocusLinkDrawsEveryOtherSegmentThinner()
    {
        PainterRig rig(sampleOrbitGraph());
        rig.focusOn("l2");
        const OrbitFramePlan plan = rig.painter(QStringLiteral("l2")).plan(painterViewport);
        // The plan lists focus links in the order linksOf() gives them, which lets the loop pair
        // them by index.
        const QList<OrbitEdge> links = rig.graph->linksOf("l2");
        for (qsizetype i = 0; i < links.size(); ++i) {
            const OrbitFramePlan::Link &link = plan.focusLinks[i];
            const QColor kind = orbitNodeColor(*rig.graph->byId(links[i].other("l2")));
            // rgb() ignores alpha, so this compares the hue taken from the node at the far end and
            // not how opaque the link is.
            QCOMPARE(link.colour.rgb(), kind.rgb());
            if (links[i].dashed) {
                QCOMPARE(link.width, 1.3);
                // Twelve segments against 24 on a solid link: every other one is skipped, so no
                // segment begins where the one before it ended.
                QCOMPARE(link.segments.size(), 12);
                for (qsizetype s = 0; s + 1 < link.segments.size(); ++s)
                    QVERIFY(link.segments[s].p2() != link.segments[s + 1].p1());
            } else {
                QCOMPARE(link.width, 2.0);
                QCOMPARE(link.segments.size(), 24);
                for (qsizetype s = 0; s + 1 < link.segments.size(); ++s)
                    QCOMPARE(link.segments[s].p2(), link.segments[s + 1].p1());
            }
        }
        // Makes sure the sample has a dashed link at l2; without one the dashed branch above would
        // pass untested.
        QVERIFY(links.first().dashed || links[1].dashed || links[2].dashed);
    }

    void aNodeBehindTheEyeIsNeitherDrawnNorHit()
    {
        OrbitCamera probe;
        probe.prepare(painterViewport);
        // direction points from the target towards the eye, so going 40 further along it lands
        // behind the viewer. The rig's own camera is also left at its defaults, so the spot is
        // behind that one too.
        const Vec3 behind = probe.eye() + probe.direction * 40.0;
        auto graph = placedGraph({{"root", {}}, {"front", {60, 0, 0}}, {"behind", behind}},
                                 {{.from = "root", .to = "front"}, {.from = "root", .to = "behind"},
                                  {.from = "front", .to = "behind"}});
        PainterRig rig(graph, false);
        const OrbitFramePlan plan = rig.painter(std::nullopt).plan(painterViewport);
        // Of three links, the two that end at the hidden node are dropped whole, not cut off at
        // the eye.
        QCOMPARE(plan.faintLinks, 1);
        QImage image(painterViewport.toSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter canvas(&image);
        rig.painter(std::nullopt).paint(canvas, painterViewport);
        QCOMPARE(rig.hits.size(), 2);
        QVERIFY(!rig.hitOf("behind"));
        QVERIFY(rig.hitOf("front"));
    }

    void aFarNodeIsADotWithASmallHit()
    {
        // The camera looks at the origin from 900 along +z; "far" lies 1300 behind the origin.
        auto graph = placedGraph({{"root", {}}, {"far", {40, 0, -1300}}}, {{.from = "root", .to = "far"}});
        PainterRig rig(graph, false);
        rig.camera.direction = {0, 0, 1};
        (void)rig.paint(std::nullopt);
        const OrbitHit *far = rig.hitOf("far");
        QVERIFY(far);
        // Dots get a fixed 16 by 16 hit area, whatever their drawn size.
        QCOMPARE(far->rect.size(), QSizeF(16, 16));
        // 900 + 1300 = 2200. Depth runs along the viewing direction; the straight distance would
        // be about 2200.36 because of the 40 sideways.
        QVERIFY(std::abs(far->depth - 2200) < 1e-9);
        const OrbitHit *root = rig.hitOf("root");
        QVERIFY(root->rect.width() > 16);
    }

    // A node nearer the eye than the focus is still drawn under 90% of the focus pill, and below it.
    void noOtherPillOutgrowsTheFocus()
    {
        auto graph = placedGraph({{"root", {}}, {"near", {10, 0, 150}}, {"side", {-120, 0, 0}}},
                                 {{.from = "root", .to = "near"}, {.from = "root", .to = "side"}});
        PainterRig rig(graph, false);
        rig.camera.direction = {0, 0, 1};
        // The eye is now at z = 300, so near lies 150 deep and the root 300. By perspective alone
        // near would be the larger pill; the cap holds it to 0.9 · 0.95 = 0.855.
        rig.camera.distance = 300;
        const OrbitFramePlan plan = rig.painter(QStringLiteral("root")).plan(painterViewport);
        QCOMPARE(plan.focusScale, 0.95);
        // The focus comes last in the plan and so is painted on top, even though near is closer to
        // the eye.
        QCOMPARE(plan.nodes.last().node->id, QStringLiteral("root"));
        for (const auto &node : plan.nodes) {
            if (!node.isFocus)
                QVERIFY(node.scale <= 0.9 * plan.focusScale + 1e-12);
        }
        (void)rig.paint(QStringLiteral("root"));
        QCOMPARE(rig.hits.last().node.id, QStringLiteral("root"));
        // Confirms that near really is in front, so the order above comes from the focus and not
        // from depth.
        QVERIFY(rig.hitOf("near")->depth < rig.hitOf("root")->depth);

        // The same cap on a full graph, with the camera where a focus normally puts it.
        PainterRig sample(sampleOrbitGraph());
        sample.focusOn("l2");
        const OrbitFramePlan samplePlan = sample.painter(QStringLiteral("l2")).plan(painterViewport);
        for (const auto &node : samplePlan.nodes) {
            if (!node.isFocus)
                QVERIFY(node.scale <= 0.9 * samplePlan.focusScale + 1e-12);
        }
    }

    void reducedMotionOnlyDropsThePulses()
    {
        PainterRig rig(sampleOrbitGraph());
        rig.focusOn("l2");
        // Both painters share the camera and the clock, so any difference between the plans comes
        // from the animate flag.
        const OrbitFramePlan moving = rig.painter(QStringLiteral("l2"), true).plan(painterViewport);
        const OrbitFramePlan still = rig.painter(QStringLiteral("l2"), false).plan(painterViewport);
        QVERIFY(!moving.pulses.isEmpty());
        QVERIFY(still.pulses.isEmpty());
        QVERIFY(still.faint == moving.faint);
        QVERIFY(still.near == moving.near);
        QCOMPARE(still.focusLinks.size(), moving.focusLinks.size());
        for (qsizetype i = 0; i < still.focusLinks.size(); ++i) {
            QVERIFY(still.focusLinks[i].segments == moving.focusLinks[i].segments);
            QCOMPARE(still.focusLinks[i].colour, moving.focusLinks[i].colour);
        }
        QCOMPARE(still.nodes.size(), moving.nodes.size());
        for (qsizetype i = 0; i < still.nodes.size(); ++i) {
            // These are pointers into one shared graph, so equal pointers mean the same node at
            // the same place in the drawing order.
            QCOMPARE(still.nodes[i].node, moving.nodes[i].node);
            QCOMPARE(still.nodes[i].scale, moving.nodes[i].scale);
            QCOMPARE(still.nodes[i].fog, moving.nodes[i].fog);
        }
        // The painter takes the platform's request by default.
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(!OrbitMapPainter::Frame{}.animate);
        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(OrbitMapPainter::Frame{}.animate);
    }

    void pulsesTravelFromTheFocusAndFadeAtTheEnds()
    {
        PainterRig rig(sampleOrbitGraph());
        rig.focusOn("l2");
        const OrbitFramePlan start = rig.painter(QStringLiteral("l2"), true, 0.0).plan(painterViewport);
        // At clock 0 the first pulse of each link sits on the focus at alpha 0, the second half-way.
        QCOMPARE(start.pulses.size(), 6);
        // Pulses come in pairs per link, so entries 0 and 1 belong to the first link.
        QCOMPARE(start.pulses[0].colour.alpha(), 0);
        // Half-way along the link the pulse is near its brightest, as opposed to the ends, where
        // it fades out.
        QVERIFY(start.pulses[1].colour.alpha() > 130);
        QVERIFY(start.pulses[0].radius >= 1.2 && start.pulses[0].radius <= 3.2);
    }

    void theFocusedNodeIsTheLastHit()
    {
        PainterRig rig(sampleOrbitGraph());
        rig.focusOn("l2");
        (void)rig.paint(QStringLiteral("l2"));
        // Hits are listed in paint order, so the last one is the node lying on top.
        QCOMPARE(rig.hits.last().node.id, QStringLiteral("l2"));
        QCOMPARE(rig.hits.size(), rig.graph->ids().size());
        // A repaint refills the list rather than adding to it.
        (void)rig.paint(QStringLiteral("l2"));
        QCOMPARE(rig.hits.size(), rig.graph->ids().size());
    }

    void pillHitsGrowWithTheirScale()
    {
        PainterRig rig(sampleOrbitGraph());
        const OrbitNode &node = *rig.graph->byId("p:john-3-16");
        const OrbitLabel &label = *rig.labels.find(node.id);
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter canvas(&image);
        // Screen position (100, 50) and depth 500; the hit has to hand both back unchanged.
        const OrbitProjection at{100, 50, 500, 1};
        const auto hit = paintOrbitPill(canvas, at, AppColors::background(), rig.labels, node, 1, 0, 1.2, false);
        QVERIFY(hit);
        // The wider of the two text lines plus 20 for the sides; the height adds 1 between the
        // lines and 12 around them. The node has to have a sublabel, as this reads it unchecked.
        const double width = std::max(label.title.size.width(), label.sublabel->size.width()) + 20;
        const double height = label.title.size.height() + label.sublabel->size.height() + 1 + 12;
        // Padding scales with the pill, but the extra 8 for the hit area does not: a 100 wide text
        // gives 120 · 1.2 + 8 = 152.
        QVERIFY(std::abs(hit->rect.width() - (width * 1.2 + 8)) < 1e-9);
        QVERIFY(std::abs(hit->rect.height() - (height * 1.2 + 8)) < 1e-9);
        QCOMPARE(hit->rect.center(), QPointF(100, 50));
        QCOMPARE(hit->depth, 500.0);
        OrbitLabelCache empty;
        // A node whose label was never laid out is not painted and gives no hit.
        QVERIFY(!paintOrbitPill(canvas, at, AppColors::background(), empty, node, 1, 0, 1.2, false));
    }

    void shouldRepaint_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("repaint");
        QTest::newRow("nothing") << "nothing" << false;
        // A moving clock alone does not ask for a repaint here, even though it does shift the
        // pulses.
        QTest::newRow("clock only") << "clock" << false;
        QTest::newRow("focus") << "focus" << true;
        QTest::newRow("animate") << "animate" << true;
        QTest::newRow("background") << "background" << true;
        // Graphs are compared by identity, so a second graph with the same contents still counts
        // as a change.
        QTest::newRow("an equal graph, another object") << "graph" << true;
    }
    void shouldRepaint()
    {
        QFETCH(QString, change);
        QFETCH(bool, repaint);
        PainterRig rig(sampleOrbitGraph());
        const OrbitMapPainter before = rig.painter(QStringLiteral("l2"));
        // Starts from a copy of the earlier frame, so each row differs in exactly the one thing it
        // names.
        OrbitMapPainter::Frame frame = before.frame();
        OrbitGraphPtr graph = rig.graph;
        if (change == "clock")
            frame.clock += 1;
        else if (change == "focus")
            frame.focusId = QStringLiteral("h1");
        else if (change == "animate")
            frame.animate = !frame.animate;
        else if (change == "background")
            frame.background = Qt::red;
        else if (change == "graph")
            graph = sampleOrbitGraph();
        const OrbitMapPainter after(graph, rig.camera, rig.labels, rig.hits, frame);
        QCOMPARE(after.shouldRepaint(before), repaint);
    }

    void arcControlBowsLinksOutwards()
    {
        // The midpoint (50, 50, 0) is √5000 ≈ 70.71 from the centre and is pushed outwards by 0.18
        // of the link's length, 0.18 · 141.42 ≈ 25.46, to about 96.17.
        const Vec3 control = OrbitMapPainter::arcControl({100, 0, 0}, {0, 100, 0});
        QVERIFY(std::abs(control.length() - (std::sqrt(5000.0) + 0.18 * std::sqrt(20000.0))) < 1e-9);
        QVERIFY(std::abs(control.x - control.y) < 1e-12);
        // Through the centre: bowed along +y.
        const Vec3 across = OrbitMapPainter::arcControl({-100, 0, 0}, {100, 0, 0});
        QVERIFY((across - Vec3{0, 36, 0}).length() < 1e-12);
    }

    void labelsAreLaidOutOncePerGraph()
    {
        auto graph = std::make_shared<OrbitGraph>(
            QList<OrbitEdge>{},
            QList<OrbitNode>{{.id = "a", .kind = OrbitNodeKind::letter, .label = "Short", .sublabel = "426"},
                             {.id = "b", .kind = OrbitNodeKind::hymn,
                              .label = QStringLiteral("A very long title that cannot fit on one line of a pill"),
                              .color = 0xFF112233u},
                             {.id = "c", .kind = OrbitNodeKind::hymn, .label = "Tint", .sublabel = "own colour",
                              .color = 0xFF112233u}},
            "a");
        OrbitLabelCache labels;
        labels.rebuild(*graph, kitFont(14));
        QCOMPARE(labels.size(), 3);
        const OrbitLabel *a = labels.find("a");
        const OrbitLabel *b = labels.find("b");
        QVERIFY(a && b);
        QVERIFY(a->sublabel);
        QVERIFY(!b->sublabel);
        // The long title is held to the maximum width, and the next check sees that it still uses
        // more than 150 of it.
        QVERIFY(b->title.size.width() <= OrbitLabelCache::maxWidth);
        QVERIFY(b->title.size.width() > 150);
        QVERIFY(a->title.size.width() < b->title.size.width());
        QVERIFY(a->sublabel->size.height() < a->title.size.height());
        QCOMPARE(a->title.colour, AppColors::text());
        // Without a colour of its own, a sublabel takes the colour of the node's kind, here the
        // one for letters.
        QCOMPARE(a->sublabel->colour, QColor::fromRgba(0xFF4FA3F7));
        // c is a hymn like b, but its own colour takes precedence over the hymn colour.
        QCOMPARE(labels.find("c")->sublabel->colour, QColor::fromRgba(0xFF112233));
        QVERIFY(!a->title.glyphs.isEmpty());
        // Releasing drops the laid-out labels, so pointers from earlier find() calls must not be
        // used after this.
        labels.release();
        QCOMPARE(labels.size(), 0);
        QVERIFY(!labels.find("a"));
    }

    void theDashSampleDrawsShortDashes()
    {
        QImage image(14, 2, QImage::Format_ARGB32_Premultiplied);
        // A transparent start makes alpha alone tell whether a pixel was drawn.
        image.fill(Qt::transparent);
        QPainter canvas(&image);
        paintOrbitDashSample(canvas, QSizeF(14, 2));
        // Ends the painter before the pixels are read.
        canvas.end();
        // Dashes of 3 with gaps of 3: 0 to 2, 6 to 8, and a third from 12 that the width of 14
        // cuts to two pixels.
        const QList<int> inked{0, 1, 2, 6, 7, 8, 12, 13};
        for (int x = 0; x < 14; ++x) {
            const QColor pixel = image.pixelColor(x, 0);
            QCOMPARE(pixel.alpha() > 0, inked.contains(x));
            if (inked.contains(x))
                QVERIFY(colourDistance(pixel, AppColors::textMuted()) < 3);
        }
    }

    // A root id that names no node: the graph lays out, paints and answers no root.
    void aGraphWithoutItsRootStillPaints()
    {
        auto sample = sampleOrbitGraph();
        auto graph = std::make_shared<OrbitGraph>(sample->edges(), sample->nodes(), "t:nowhere");
        PainterRig rig(graph);
        QVERIFY(!rig.graph->root());
        (void)rig.paint(std::nullopt);
        QVERIFY(!rig.hits.isEmpty());
        rig.focusOn("l2");
        (void)rig.paint(QStringLiteral("t:nowhere"));
        // A focus id without a node is no error: the rest of the map is still painted and can be
        // hit.
        QVERIFY(!rig.hits.isEmpty());
        (void)rig.paint(QStringLiteral("l2"));
        QCOMPARE(rig.hits.last().node.id, QStringLiteral("l2"));
    }

    void paintingNothing()
    {
        PainterRig rig(std::make_shared<OrbitGraph>(QList<OrbitEdge>{}, QList<OrbitNode>{}, "r"));
        // A leftover hit that painting has to clear, even when there is nothing to draw.
        rig.hits.append(OrbitHit{});
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter canvas(&image);
        rig.painter(std::nullopt).paint(canvas, QSizeF(10, 10));
        QVERIFY(rig.hits.isEmpty());
        PainterRig sample(sampleOrbitGraph());
        // A viewport without width is left unpainted although the graph has nodes, and no hits are
        // recorded.
        sample.painter(std::nullopt).paint(canvas, QSizeF(0, 10));
        QVERIFY(sample.hits.isEmpty());
    }

    void sampleScreens_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("file");
        // Each palette writes to a file of its own, so one row does not overwrite the other's
        // picture.
        QTest::newRow("light") << "light" << "orbit-painter-sample-1280x800.png";
        QTest::newRow("dark") << "dark" << "orbit-painter-sample-dark-1280x800.png";
    }
    void sampleScreens()
    {
        QFETCH(QString, palette);
        QFETCH(QString, file);
        // Comes before the rig, whose labels take their colours from the palette while it is being
        // built.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        PainterRig rig(sampleOrbitGraph());
        rig.focusOn("l2");
        const QImage image = rig.paint(QStringLiteral("l2"));
        QVERIFY(image.save(test::screenShotPath(file)));

        // The focus ring runs in the primary colour just outside the pill's top edge.
        const OrbitHit &focus = rig.hits.last();
        const OrbitLabel &label = *rig.labels.find("l2");
        const double height = label.title.size.height() + label.sublabel->size.height() + 1 + 12;
        // Works the pill's scale back out of its hit area by removing the fixed 8. With a height
        // of 40 and a hit 56 high, (56 - 8) / 40 = 1.2.
        const double scale = (focus.rect.height() - 8) / height;
        // The ring runs 4 outside the pill and scales with it: in that example (20 + 4) · 1.2 =
        // 28.8 above the centre.
        const QPoint ring(qRound(focus.rect.center().x()), qRound(focus.rect.center().y() - (height / 2 + 4) * scale));
        int nearest = 255;
        // Rounding and smoothing can move the line by a pixel or so, so the closest match within
        // two pixels up or down counts. 255 is the largest distance there can be.
        for (int dy = -2; dy <= 2; ++dy)
            nearest = std::min(nearest, colourDistance(image.pixelColor(ring + QPoint(0, dy)), AppColors::primary()));
        QVERIFY2(nearest < 40, qPrintable(QString::number(nearest)));
        // Far from the map the background shows untouched.
        QCOMPARE(image.pixelColor(2, 2), AppColors::background());
    }
};

LECTORIO_TEST(OrbitMapPainterTest)
#include "orbit_map_painter_test.moc"
