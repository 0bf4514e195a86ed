/*
 * Checks the painted picture of a topic cloud and the placing of its name chips. The painter tests
 * set up a cloud and camera, paint one frame into a transparent image, then read back pixel alpha
 * and colour at points taken from the hit list that the same frame filled. Positions must
 * therefore be read after the paint they belong to. The label tests skip the camera: they hand the
 * labels ready-made screen projections and look at the rectangles reported as placed. Both classes
 * rely on exact geometry, so moving a topic or resizing a canvas can change what a sample point
 * meets.
 */
#include "features/topic_orbit/application/topic_cloud_framing.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"
#include "support/test_registry.h"
#include "support/topic_cloud_samples.h"
#include "theme/app_colors.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QSizeF kCanvas(800, 600);

// Topics at positions, each listing the links given as (from, to, shared, cited).
TopicCloudPtr cloudOf(const QList<std::pair<QString, Vec3>> &topics,
                      const QList<std::tuple<QString, QString, int, int>> &links = {})
{
    // As the JSON lists a link only under its `from` topic, a pair is given once, with its shared
    // and cited counts in that order.
    Json list = Json::array();
    QStringList ids;
    for (const auto &[id, p] : topics) {
        Json nb = Json::array();
        for (const auto &[from, to, shared, cited] : links) {
            if (from == id)
                nb.push_back(Json::array({to.toStdString(), shared, cited}));
        }
        list.push_back({{"id", id.toStdString()}, {"p", {p.x, p.y, p.z}}, {"n", 40}, {"g", 20}, {"nb", nb}});
        ids.append(id);
    }
    return TopicCloud::fromJson(Json{{"topics", list}}, topicCloudNamesFor(ids));
}

// Paints one frame into a transparent image, so that what was drawn can be read back.
struct PaintRig {
    // The painter works on references to these members, so they carry over from one paint of a rig
    // to the next.
    TopicCloudPtr cloud;
    OrbitCamera camera;
    TopicCloudLabels labels;
    QList<TopicCloudHit> hits;

    explicit PaintRig(TopicCloudPtr c) : cloud(std::move(c))
    {
        // An instant flight puts the camera in place at once, with no ticks needed. It looks at
        // the origin from 400 units out on +z, so a larger z means nearer to the viewer.
        camera.flyTo({Vec3{}, Vec3{0, 0, 1}, 400}, {.instant = true});
    }

    QImage paint(TopicCloudPainter::Frame frame, QSizeF size = kCanvas)
    {
        // An image needs at least one pixel for a painter to open on it. The painter is still
        // given the real size, so an empty canvas can be tested.
        QImage image(std::max(1, int(size.width())), std::max(1, int(size.height())), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter canvas(&image);
        TopicCloudPainter(*cloud, camera, labels, hits, std::move(frame)).paint(canvas, size);
        return image;
    }

    // The pointer leads into the list that the next paint refills, so look the hit up again after
    // each paint.
    [[nodiscard]] const TopicCloudHit *hitOf(const QString &id) const
    {
        for (const TopicCloudHit &hit : hits) {
            if (hit.node->id == id)
                return &hit;
        }
        return nullptr;
    }

    // The screen point of the focus's connection to `to` at t.
    [[nodiscard]] QPointF curvePoint(const QString &from, const QString &to, double t) const
    {
        // The two topics must be joined and the point must lie in front of the camera, as neither
        // lookup is checked here. At t = 0 the curve is at `from`, at t = 1 at `to`.
        const TopicCloudEdge *edge = cloud->edgeByPair(TopicCloud::pair(from, to));
        const auto p = camera.project(Vec3::bezier(cloud->byId(from)->position, edge->control, cloud->byId(to)->position, t));
        return {p->x, p->y};
    }
};

TopicCloudPainter::Frame frameWith(const TopicCloudNode *focused, const TopicCloudNode *hovered = nullptr,
                                   bool animate = true, double clock = 0.4)
{
    return {.focused = focused,
            .hovered = hovered,
            .spotlight = std::nullopt,
            .clock = clock,
            .animate = animate,
            .palette = TopicCloudPalette::over(AppColors::background())};
}

// The image starts fully transparent, so the alpha is what the frame itself put on that pixel.
int alphaAt(const QImage &image, QPointF at) { return image.pixelColor(at.toPoint()).alpha(); }

bool overlapping(const QRectF &a, const QRectF &b)
{
    // The comparisons are strict: rectangles that merely share an edge do not overlap.
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

} // namespace

class TopicCloudPainterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The palette is shared by the whole program, so it is set before every test function and put
    // back to dark afterwards, even when a test fails.
    void init() { AppColors::applyPalette(BibleThemePalette::byId("light")); }
    void cleanup() { AppColors::applyPalette(BibleThemePalette::byId("dark")); }

    void anEmptyCloudOrCanvasPaintsNothing()
    {
        PaintRig empty(TopicCloud::fromJson(Json::object(), {}));
        const QImage blank = empty.paint(frameWith(nullptr));
        QVERIFY(empty.hits.isEmpty());
        QCOMPARE(blank.pixelColor(400, 300).alpha(), 0);

        PaintRig rig(TopicCloud::fromJson(sixTopicCloudJson(), topicCloudNamesFor(sixTopicIds())));
        // A left-over hit shows that a frame with nothing to paint still empties the list;
        // otherwise taps would meet spheres that are no longer on screen.
        rig.hits.append(TopicCloudHit{});
        (void)rig.paint(frameWith(nullptr), QSizeF(0, 300));
        QVERIFY(rig.hits.isEmpty());
    }

    void spheresUnderAThirdOfAPixelAreNeitherDrawnNorHit()
    {
        PaintRig rig(TopicCloud::fromJson(sixTopicCloudJson(), topicCloudNamesFor(sixTopicIds())));
        // At this distance a focal length of 32 px gives 32 / 2400 = 0.013 px per unit, so a
        // sphere would need a radius of about 26 units to reach 0.35 px.
        rig.camera.distance = 2400;
        // 40 × 30: a focal length of 32 px, so every sphere projects below 0.35 px.
        (void)rig.paint(frameWith(nullptr), QSizeF(40, 30));
        QVERIFY(rig.hits.isEmpty());
        (void)rig.paint(frameWith(nullptr));
        // The same camera on a canvas twenty times as large draws all six, so it was the projected
        // size that left them out.
        QCOMPARE(rig.hits.size(), 6);
        // Far to near.
        for (qsizetype i = 1; i < rig.hits.size(); ++i)
            QVERIFY(rig.hits[i - 1].depth >= rig.hits[i].depth);
    }

    void aFocusDimsTheUnrelatedSpheres()
    {
        const TopicCloudPtr cloud = cloudOf({{"focus", {-120, 0, 0}}, {"near", {120, 0, 0}}, {"other", {0, -120, 0}},
                                             {"third", {0, 120, 0}}},
                                            {{"focus", "near", 40, 30}});
        PaintRig rig(cloud);
        const QImage plain = rig.paint(frameWith(nullptr));
        QCOMPARE(alphaAt(plain, rig.hitOf("other")->centre), 255);
        const QImage focused = rig.paint(frameWith(cloud->byId("focus")));
        // An unrelated sphere is drawn at 0.13 opacity: 0.13 * 255 rounds to 33, with 3 levels to
        // spare for blending.
        QVERIFY(std::abs(alphaAt(focused, rig.hitOf("other")->centre) - std::lround(0.13 * 255)) <= 3);
        QCOMPARE(alphaAt(focused, rig.hitOf("near")->centre), 255);
        const QImage hovered = rig.paint(frameWith(cloud->byId("focus"), cloud->byId("other")));
        // Hovering lifts just the hovered sphere to 0.85, an alpha of 217, while the other
        // unrelated one stays at 33.
        QVERIFY(std::abs(alphaAt(hovered, rig.hitOf("other")->centre) - std::lround(0.85 * 255)) <= 3);
        QVERIFY(std::abs(alphaAt(hovered, rig.hitOf("third")->centre) - std::lround(0.13 * 255)) <= 3);
    }

    void overlappingDimmedSpheresDarkenEachOther()
    {
        // Two dimmed spheres overlapping in the middle, the nearer one in front.
        const TopicCloudPtr cloud = cloudOf({{"focus", {-160, -100, 0}}, {"far", {-8, 0, -40}}, {"near", {8, 0, 40}}});
        PaintRig rig(cloud);
        const QImage focused = rig.paint(frameWith(cloud->byId("focus")));
        // The midpoint between the centres is used only after checking that it lies more than 2 px
        // inside both outlines, clear of their soft edges.
        const QPointF between = (rig.hitOf("far")->centre + rig.hitOf("near")->centre) / 2;
        for (const char *id : {"far", "near"})
            QVERIFY(QLineF(between, rig.hitOf(id)->centre).length() < rig.hitOf(id)->radius - 2);
        // Each alone at 0.13; together one over the other, as two translucent fills.
        const QPointF nearOnly = rig.hitOf("near")->centre + QPointF(rig.hitOf("near")->radius - 3, 0);
        QVERIFY(QLineF(nearOnly, rig.hitOf("far")->centre).length() > rig.hitOf("far")->radius + 1);
        const int single = alphaAt(focused, nearOnly);
        QVERIFY2(std::abs(single - std::lround(0.13 * 255)) <= 3, qPrintable(QString::number(single)));
        // Each sphere lets 0.87 through, so both together cover 1 - 0.87 * 0.87 = 0.243, an alpha
        // of 62. Were the dimmed spheres merged before fading, this would be 33 as well.
        const int both = alphaAt(focused, between);
        QVERIFY2(std::abs(both - std::lround((1 - 0.87 * 0.87) * 255)) <= 3,
                 qPrintable(QStringLiteral("%1 against %2").arg(both).arg(single)));
    }

    void aNearDimmedSphereCoversAFarBrightOne()
    {
        // "far" is the focus's neighbour, so bright; "near" is unrelated, so dimmed, and stands in front of it.
        const auto cloudWithNearAt = [](Vec3 near) {
            return cloudOf({{"focus", {-160, -100, 0}}, {"far", {-8, 0, -300}}, {"near", near}},
                           {{"focus", "far", 40, 30}});
        };
        // The camera is at z = 400, so the depths are 360 and 700. Sideways, -4 / 360 and -8 / 700
        // are both about -0.011, which puts the two centres at almost the same screen point.
        const TopicCloudPtr covered = cloudWithNearAt({-4, 0, 40});
        PaintRig rig(covered);
        const QImage front = rig.paint(frameWith(covered->byId("focus")));
        const QPointF farCentre = rig.hitOf("far")->centre;
        QVERIFY(QLineF(farCentre, rig.hitOf("near")->centre).length() < rig.hitOf("near")->radius - 2);
        QVERIFY(rig.hitOf("near")->depth < rig.hitOf("far")->depth);

        // The same cloud with the dimmed sphere moved aside: the bright one alone.
        const TopicCloudPtr aside = cloudWithNearAt({-4, 200, 40});
        PaintRig alone(aside);
        const QImage bare = alone.paint(frameWith(aside->byId("focus")));
        // The colours can be compared only if the bright sphere is at the same place in both
        // pictures.
        QCOMPARE(alone.hitOf("far")->centre, farCentre);
        const QColor under = bare.pixelColor(farCentre.toPoint());
        const QColor over = front.pixelColor(farCentre.toPoint());
        QCOMPARE(under.alpha(), 255);
        const int change = std::abs(under.red() - over.red()) + std::abs(under.green() - over.green()) +
                           std::abs(under.blue() - over.blue());
        // Through a cover of 0.13 opacity, a summed change of 6 means the two spheres differ by
        // about 46 levels over the three channels. If bright spheres were painted last whatever
        // their depth, the change would be 0.
        QVERIFY2(change >= 6, qPrintable(QStringLiteral("%1 against %2").arg(over.name(), under.name())));
    }

    void theFaintConnectionsAreReusedWhileTheCameraRests()
    {
        const TopicCloudPtr cloud = cloudOf({{"a", {-150, -150, 0}}, {"b", {150, 150, 0}}, {"c", {-150, 150, 0}}},
                                            {{"a", "b", 10, 10}, {"b", "c", 10, 10}});
        PaintRig rig(cloud);
        // Without names the picture is made of spheres and connections only.
        rig.labels.maxLabels = 0;
        TopicCloudFaintCache cache;
        TopicCloudPainter::Frame frame = frameWith(nullptr);
        frame.faintCache = &cache;
        const QImage first = rig.paint(frame);
        // Read after the first paint, which fills the cache. The key changes when the layer is
        // drawn again, so an equal key later proves it was reused.
        const qint64 layer = cache.layer.cacheKey();
        frame.clock = 1.7; // the dots move, nothing else
        // No topic is focused, so the clock leaves the whole picture as it was.
        QCOMPARE(rig.paint(frame), first);
        QCOMPARE(cache.layer.cacheKey(), layer);
        // A turned camera, another focus or another colour draws the connections anew.
        rig.camera.orbit(0.05, 0);
        const QImage turned = rig.paint(frame);
        QVERIFY(cache.layer.cacheKey() != layer);
        QVERIFY(turned != first);
        const qint64 turnedLayer = cache.layer.cacheKey();
        // The camera has not moved since the last paint, so only the new focus can make the layer
        // change here.
        frame.focused = cloud->byId("a");
        (void)rig.paint(frame);
        QVERIFY(cache.layer.cacheKey() != turnedLayer);
        // Without a cache every frame paints the same picture.
        TopicCloudPainter::Frame uncached = frame;
        uncached.faintCache = nullptr;
        // Both frames share focus, clock and camera, which leaves the cache as the only difference
        // between them.
        QCOMPARE(rig.paint(uncached), rig.paint(frame));
    }

    void connectionsAreDashedWhenMostlyAiTagged()
    {
        // 10 shared with 2 cited is mostly AI-tagged; 8 with 2 is mostly cited.
        const TopicCloudPtr cloud = cloudOf({{"f", {-150, 0, 0}}, {"ai", {150, 0, 0}}, {"cited", {0, -150, 0}}},
                                            {{"f", "ai", 10, 2}, {"f", "cited", 8, 2}});
        // The two pairs lie on either side of the switch: 2 / 10 = 0.2 cited gives dashes, 2 / 8 =
        // 0.25 gives a solid line. Half is not the limit, despite the word "mostly".
        PaintRig rig(cloud);
        // Motion is off so that no moving dot can cover a sampled point.
        const QImage image = rig.paint(frameWith(cloud->byId("f"), nullptr, false));
        const TopicCloudPalette palette = TopicCloudPalette::over(AppColors::background());
        auto mid = [&](const QString &to, int segment) {
            // The curve is cut into 16 equal steps of t, with the even steps drawn when dashed.
            // Step 8 runs from 0.5 to 0.5625, so its middle is about t = 0.53, well away from the
            // spheres at both ends.
            return (rig.curvePoint("f", to, segment / 16.0) + rig.curvePoint("f", to, (segment + 1) / 16.0)) / 2;
        };
        const QColor dash = image.pixelColor(mid("ai", 8).toPoint());
        QVERIFY2(dash.alpha() > 120, qPrintable(dash.name(QColor::HexArgb)));
        QVERIFY(std::abs(dash.red() - palette.muted.red()) < 24 && std::abs(dash.green() - palette.muted.green()) < 24);
        QVERIFY2(alphaAt(image, mid("ai", 7)) < 60, "the odd segments are gaps");
        // The same two steps as above, a gap and a dash on the other line, must both be painted
        // here.
        for (int segment : {7, 8}) {
            const QColor solid = image.pixelColor(mid("cited", segment).toPoint());
            QVERIFY2(solid.alpha() > 120, qPrintable(solid.name(QColor::HexArgb)));
            QVERIFY(std::abs(solid.green() - 0xC4) < 24 && std::abs(solid.red() - 0x34) < 24);
        }
    }

    void crossingFaintConnectionsDoNotDarken()
    {
        // Two connections that cross in the middle of the canvas, in one depth bucket.
        const TopicCloudPtr cloud = cloudOf({{"a", {-150, -150, 0}}, {"b", {150, 150, 0}}, {"c", {-150, 150, 0}},
                                             {"d", {150, -150, 0}}},
                                            {{"a", "b", 10, 10}, {"c", "d", 10, 10}});
        PaintRig rig(cloud);
        rig.labels.maxLabels = 0;
        const QImage image = rig.paint(frameWith(nullptr));
        // Each curve bows outwards; find where they cross by scanning the middle column.
        int crossing = 0;
        int single = 0;
        for (int y = 0; y < image.height(); ++y) {
            // The middle column passes through the crossing and stays clear of the four spheres in
            // the corners.
            crossing = std::max(crossing, image.pixelColor(400, y).alpha());
        }
        // The row stops at x = 359, short of the middle column, to find the strength of one
        // connection on its own.
        for (int x = 0; x < 360; ++x)
            single = std::max(single, image.pixelColor(x, 300).alpha());
        // If the row met no connection, the comparison below would have nothing to measure
        // against.
        QVERIFY2(single > 0, "a faint connection is drawn");
        // Drawn separately, two strokes of opacity 0.1, for example, would add up to 1 - 0.9 * 0.9
        // = 0.19 where they cross. The 2 levels allow for rounding.
        QVERIFY2(crossing <= single + 2, qPrintable(QStringLiteral("%1 > %2").arg(crossing).arg(single)));
    }

    void widthsAndDotsFollowTheSharedVerses_data()
    {
        QTest::addColumn<int>("shared");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("dots");
        // The other two widths fit 1.1 + shared / 80: 20 gives 1.35 and 90 gives 2.225. At 300
        // that would be 4.85, but 3.3 is expected, so the growth stops before that.
        QTest::newRow("300") << 300 << 3.3 << 5;
        QTest::newRow("20") << 20 << 1.35 << 2;
        QTest::newRow("90 rounds half up") << 90 << 2.225 << 4;
    }

    void widthsAndDotsFollowTheSharedVerses()
    {
        QFETCH(int, shared);
        QFETCH(double, width);
        QFETCH(int, dots);
        QVERIFY(std::abs(TopicCloudPainter::linkWidth(shared) - width) < 1e-9);
        QCOMPARE(TopicCloudPainter::dotCount(shared), dots);
    }

    void dotsMoveOnlyWithMotion()
    {
        const TopicCloudPtr cloud = cloudOf({{"f", {-150, 0, 0}}, {"o", {150, 0, 0}}}, {{"f", "o", 300, 300}});
        PaintRig rig(cloud);
        const TopicCloudNode *f = cloud->byId("f");
        // Without motion the clock must have no effect, so a still frame is the same at any time.
        QCOMPARE(rig.paint(frameWith(f, nullptr, false, 0.3)), rig.paint(frameWith(f, nullptr, false, 0.9)));
        QVERIFY(rig.paint(frameWith(f, nullptr, true, 0.3)) != rig.paint(frameWith(f, nullptr, true, 0.9)));
        // At the same clock the two frames still differ, so switching motion off does more than
        // freeze the dots where they are.
        QVERIFY(rig.paint(frameWith(f, nullptr, true, 0.3)) != rig.paint(frameWith(f, nullptr, false, 0.3)));
    }

    void shouldRepaintOnIdentityAndLook()
    {
        const TopicCloudPtr cloud = cloudOf({{"f", {-150, 0, 0}}, {"o", {150, 0, 0}}});
        OrbitCamera camera;
        TopicCloudLabels labels;
        QList<TopicCloudHit> hits;
        const TopicCloudPainter base(*cloud, camera, labels, hits, frameWith(nullptr, nullptr, true, 0.1));
        // A different clock alone asks for no repaint. The painters below also differ from the
        // base in their clock, so it is the focus, the motion or the spotlight that makes them
        // repaint.
        QVERIFY(!TopicCloudPainter(*cloud, camera, labels, hits, frameWith(nullptr, nullptr, true, 2.0)).shouldRepaint(base));
        QVERIFY(TopicCloudPainter(*cloud, camera, labels, hits, frameWith(cloud->byId("f"))).shouldRepaint(base));
        QVERIFY(TopicCloudPainter(*cloud, camera, labels, hits, frameWith(nullptr, nullptr, false)).shouldRepaint(base));
        TopicCloudPainter::Frame spotlit = frameWith(nullptr);
        spotlit.spotlight = QStringLiteral("o");
        QVERIFY(TopicCloudPainter(*cloud, camera, labels, hits, spotlit).shouldRepaint(base));
    }
};

class TopicCloudLabelsTest : public QObject {
    Q_OBJECT

    // Nodes laid out by hand: one projection each, depth in order.
    struct Scene {
        TopicCloudPtr cloud;
        QHash<QString, OrbitProjection> projections;
        QSet<QString> neighbours;

        explicit Scene(int count) : cloud(TopicCloud::fromJson(generatedTopicCloudJson(count), generatedTopicCloudNames(count))) {}

        void put(const QString &id, double x, double y, double scale = 3.0)
        {
            // The depth grows with the number of topics already placed: 100 for the first, 101 for
            // the second. The order of the calls is therefore the order from near to far.
            projections.insert(id, {x, y, 100.0 + projections.size(), scale});
        }

        void paint(TopicCloudLabels &labels, QSizeF size, const TopicCloudNode *focused = nullptr)
        {
            // The image is thrown away; the tests read the result from the labels.
            QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter canvas(&image);
            labels.paint(canvas, size,
                         {.cloud = *cloud,
                          .fade = [](double) { return 0.0; },
                          .hovered = nullptr,
                          .focused = focused,
                          .colours = {Qt::white, Qt::black, Qt::gray},
                          .projections = projections,
                          .neighbourIds = neighbours});
        }
    };

    // A topic without a chip gives a null rectangle, which callers can test with isNull().
    static QRectF placedOf(const TopicCloudLabels &labels, const QString &id)
    {
        for (const auto &[placedId, rect] : labels.placed()) {
            if (placedId == id)
                return rect;
        }
        return {};
    }

private Q_SLOTS:
    void aChipNearTheBottomGoesAboveOrIsDropped()
    {
        Scene scene(3);
        const QString low = generatedTopicId(0);
        const QString cramped = generatedTopicId(1);
        // The projection scale turns the topic's size into its radius in pixels. Centred at 290 -
        // r, the sphere ends at y = 290 on a canvas 300 px high.
        const double r = scene.cloud->byId(low)->size * 3.0;
        scene.put(low, 200, 290 - r);    // the chip below would end within 4 px of the bottom
        scene.put(cramped, 600, 10);     // neither below (it fits) … see the tiny canvas below
        TopicCloudLabels labels;
        scene.paint(labels, {800, 300});
        const QRectF chip = placedOf(labels, low);
        QVERIFY(!chip.isNull());
        // 290 - r is the centre of the sphere, so the whole chip has to lie higher than that.
        QVERIFY2(chip.bottom() < 290 - r, "placed above the sphere");

        // A canvas too small for either candidate: the name is dropped, unless it is the focus.
        Scene tiny(3);
        tiny.put(low, 20, 20);
        TopicCloudLabels small;
        tiny.paint(small, {40, 40});
        QVERIFY(small.placed().isEmpty());
        // The same labels are painted again with only the focus added, so the focus alone is what
        // keeps the name.
        tiny.paint(small, {40, 40}, tiny.cloud->byId(low));
        QCOMPARE(small.placed().size(), 1);
        QVERIFY2(small.placed().first().second.top() > 20, "the focused name stays below its sphere");
    }

    void chipsNeverOverlapAndAFocusNamesAtMost12Others()
    {
        Scene scene(80);
        for (int i = 0; i < 80; ++i)
            scene.put(generatedTopicId(i), 60 + (i % 10) * 35.0, 60 + (i / 10) * 30.0); // crowded on purpose
        TopicCloudLabels labels;
        labels.maxLabels = 60;
        scene.paint(labels, {1400, 900});
        const auto &placed = labels.placed();
        // With fewer than two chips the pair check below would pass without comparing anything.
        QVERIFY(placed.size() > 1);
        for (qsizetype i = 0; i < placed.size(); ++i)
            for (qsizetype j = i + 1; j < placed.size(); ++j)
                QVERIFY(!overlapping(placed[i].second, placed[j].second));

        // Eight columns 250 px apart and ten rows 60 px apart leave room for the chips, so the
        // limit on their number decides and not the crowding.
        Scene spread(80);
        for (int i = 0; i < 80; ++i)
            spread.put(generatedTopicId(i), 100 + (i % 8) * 250.0, 60 + (i / 8) * 60.0);
        TopicCloudLabels wide;
        spread.paint(wide, {2200, 700});
        QCOMPARE(wide.placed().size(), 24); // the default most
        // The last topic placed is the farthest one; as the focus it is named all the same.
        const TopicCloudNode *focus = spread.cloud->byId(generatedTopicId(79));
        spread.paint(wide, {2200, 700}, focus);
        // The focus comes on top of the twelve others, 13 in all, so a focus lowers the total from
        // 24.
        QCOMPARE(wide.placed().size(), 1 + 12);
    }

    void namesAreLaidOutOncePerLook()
    {
        Scene scene(4);
        for (int i = 0; i < 4; ++i)
            scene.put(generatedTopicId(i), 100 + i * 200.0, 100);
        TopicCloudLabels labels;
        scene.paint(labels, {900, 300});
        const qsizetype laid = labels.cachedCount();
        QCOMPARE(laid, 4);
        scene.paint(labels, {900, 300});
        // Painting the same names again adds no entries, so the count stands for distinct laid-out
        // names and not for paints.
        QCOMPARE(labels.cachedCount(), laid);
        labels.clear();
        QCOMPARE(labels.cachedCount(), 0);
    }

    void maxLabelsFollowTheWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("most");
        // The rows fit one name for every 22 px of width, rounded: 700 / 22 = 31.8 gives 32 and
        // 1280 / 22 = 58.2 gives 58. For 100 px that would be about 5, where the lower limit of 10
        // applies.
        QTest::newRow("narrow") << 100.0 << 10;
        QTest::newRow("mobile") << 700.0 << 32;
        QTest::newRow("desktop") << 1280.0 << 58;
    }

    void maxLabelsFollowTheWidth()
    {
        QFETCH(double, width);
        QFETCH(int, most);
        QCOMPARE(topicCloudMaxLabels(width), most);
    }
};

LECTORIO_TEST(TopicCloudPainterTest)
LECTORIO_TEST(TopicCloudLabelsTest)
#include "topic_cloud_painter_test.moc"
