/*
 * Tests the building blocks the living scenes share, from the bottom up: colour arithmetic and
 * ambient timing, then cached gradients, SVG paths with their lengths and dashes, and last the
 * shapes, sprouts and stars painted with them. Most checks compare with numbers worked out by
 * hand. The painting checks draw into a small transparent image and read single pixels. Several
 * compare addresses or pointers on purpose, because callers get cached objects instead of new
 * ones.
 */
#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"
#include "features/living_scene/presentation/scenes/landscape_ridges.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_dashes.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/scene_gradients.h"
#include "features/living_scene/presentation/scenes/scene_painters.h"
#include "features/living_scene/presentation/scenes/star_field.h"
#include "features/living_scene/presentation/scenes/svg_path_parser.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <numbers>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using Stretches = QList<std::pair<double, double>>;

// Absolute tolerance, with the limit itself included, so a tolerance of 0 would mean equal.
bool kitNear(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance;
}

// Compares the four edges instead of position and size, so an error in one edge is not hidden in a
// width.
bool rectNear(const QRectF &a, const QRectF &b, double tolerance = 1e-6)
{
    return kitNear(a.left(), b.left(), tolerance) && kitNear(a.top(), b.top(), tolerance) &&
           kitNear(a.right(), b.right(), tolerance) && kitNear(a.bottom(), b.bottom(), tolerance);
}

// Shows the measured edges in the message of a failed check.
QString rectText(const QRectF &r)
{
    return QStringLiteral("(%1, %2)–(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// A new QImage has undefined pixels, so the fill is needed before anything is painted or compared.
QImage clearImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// An outline is one M followed by an L for each further vertex, so "M L L" counts as 3.
int outlineVertices(const QString &outline)
{
    return int(outline.count(u'L')) + 1;
}

} // namespace

class SceneColorsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Saturation 1 returns the colour unchanged. Saturation 0 gives the weighted grey and keeps
    // the alpha. For 0x336699 that is 0.213 * 0.2 + 0.715 * 0.4 + 0.072 * 0.6 = 0.3718, which
    // times 255 rounds to 95.
    void saturateKeepsOrGreys()
    {
        for (const quint32 c : {0xFF336699u, 0x80FF0000u, 0xFFE6D6BDu}) {
            QCOMPARE(saturate(c, 1), c);
            const double r = ((c >> 16) & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = (c & 0xFF) / 255.0;
            const quint32 grey = quint32(std::lround((0.213 * r + 0.715 * g + 0.072 * b) * 255));
            QCOMPARE(saturate(c, 0), (c & 0xFF000000) | grey << 16 | grey << 8 | grey);
        }
        const FadedColors faded(0.12);
        QCOMPARE(faded.of(0xFF336699), saturate(0xFF336699, 0.12));
        // Black has no colour to lose and stays as it is at any saturation.
        QCOMPARE(faded.all({0xFF336699, 0xFF000000}), (QList<quint32>{saturate(0xFF336699, 0.12), 0xFF000000}));
    }

    void shiftPlainMovesByThePlainDifference()
    {
        // With the paper colour as the page there is no difference to move by, so the fraction
        // does not matter.
        for (const double fraction : {0.0, 0.4, 1.0})
            QCOMPARE(shiftPlain(0xFF8A7257, kScenePaperColor, fraction), 0xFF8A7257u);
        // A fraction of 1 never moves; 0 moves by the whole difference.
        QCOMPARE(shiftPlain(0xFF8A7257, 0xFF000000, 1), 0xFF8A7257u);
        // The paper colour itself, moved by the whole difference, becomes exactly the new page
        // colour.
        QCOMPARE(shiftPlain(0xFFF6F1E4, 0xFF0D1B2A, 0), 0xFF0D1B2Au);
        // The alpha comes from the colour that is moved, not from the page.
        QCOMPARE(shiftPlain(0x40F6F1E4, 0xFF0D1B2A, 0) >> 24, 0x40u);
    }

    // Dimming multiplies the alpha and leaves the colour alone: 255 * 0.5 rounds to 0x80, and 128
    // * 3 is capped at 0xFF. Mixing returns its two ends exactly.
    void dimAndMix()
    {
        QCOMPARE(dim(0xFF6B6150, 0.5), 0x806B6150u);
        QCOMPARE(dim(0x806B6150, 3), 0xFF6B6150u);
        QCOMPARE(mixColor(0xFFFFFFFF, 0xFFF7CE80, 0), 0xFFFFFFFFu);
        QCOMPARE(mixColor(0xFFFFFFFF, 0xFFF7CE80, 1), 0xFFF7CE80u);
    }

    void ambientTiming()
    {
        // The remainder of a negative time is negative in C++, so times before zero need a wrap to
        // keep the phase at or above 0 and below 1.
        for (const double t : {-1e-17, -3.0, -100.5, 0.0, 2.0, 7.9})
            QVERIFY(cyclePhase(4, t, 5) >= 0 && cyclePhase(4, t, 5) < 1);
        QCOMPARE(cyclePhase(10, 0, 5), 0.5);
        // The two take their period differently. bounce peaks halfway through it, at 3.5 of 7.
        // alternate spends it on one direction, so with 2 it peaks at 2 and is back at 0 at 4.
        QCOMPARE(bounce(0, 7), 0.0);
        QCOMPARE(bounce(3.5, 7), 1.0);
        QCOMPARE(alternate(2, 0), 0.0);
        QCOMPARE(alternate(2, 2), 1.0);
        QCOMPARE(alternate(2, 4), 0.0);
        // The last argument turns the direction round, so the cycle begins at its peak.
        QCOMPARE(alternate(2, 0, 0, true), 1.0);
        QVERIFY(kitNear(alternate(2, 1), 0.5));
        QCOMPARE(wingScaleY(0), 1.0);
        QVERIFY(kitNear(wingScaleY(0.45), 0.35));
    }
};

LECTORIO_TEST(SceneColorsTest)

class SceneGradientsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Brushes are compared by pointer to see when a cached one is reused. The opacity counts to a
    // thousandth: 0.5004 shares the brush of 0.5, while 0.5006 gets its own.
    void buildIsCachedByOpacityAndFadedness()
    {
        const LinearSpec spec = LinearSpec::vertical({0xFFFF0000, 0xFF0000FF}, {0, 1}, 0, 100);
        const auto half = spec.build(nullptr, 0.5);
        QCOMPARE(spec.build(nullptr, 0.5004), half);
        const auto other = spec.build(nullptr, 0.5006);
        QVERIFY(other != half);
        const FadedColors faded(0.12);
        const auto withFaded = spec.build(&faded, 0.5006);
        QVERIFY(withFaded != other);
        // The key does not tell two faded palettes apart.
        const FadedColors another(0.5);
        // Consequence for callers: use one faded palette per spec, because a second one gets the
        // colours of the first.
        QCOMPARE(spec.build(&another, 0.5006), withFaded);
    }

    void stopsCarryFadedColoursAtOpacity()
    {
        const LinearSpec spec = LinearSpec::vertical({0x80FF0000, 0xFF0000FF}, {0, 1}, 0, 100);
        const FadedColors faded(0);
        // The gradient belongs to the brush, which stays alive in the cache of the spec, so the
        // pointer is valid while the spec exists.
        const auto *gradient = spec.build(&faded, 0.5)->gradient();
        QVERIFY(gradient);
        const QGradientStops stops = gradient->stops();
        QCOMPARE(stops.size(), 2);
        // The opacity multiplies the stop's own alpha: 128 * 0.5 = 64.
        QCOMPARE(stops[0].second.alpha(), 64);
        QCOMPARE(stops[1].second.rgba(), withAlpha(saturate(0xFF0000FF, 0), 0.5));
        QCOMPARE(static_cast<const QLinearGradient *>(gradient)->finalStop(), QPointF(0, 100));
    }

    void ellipseStretchesTheUnitCircle()
    {
        const RadialSpec spec = RadialSpec::ellipse(100, 50, 40, 10, {0xFFFFFFFF, 0x00FFFFFF}, {0, 1});
        const auto brush = spec.build();
        // The gradient is a unit circle and the brush transform makes it an ellipse: (1, 0) lands
        // at 100 + 40 and (0, 1) at 50 + 10.
        QCOMPARE(brush->transform().map(QPointF(1, 0)), QPointF(140, 50));
        QCOMPARE(brush->transform().map(QPointF(0, 1)), QPointF(100, 60));
        QImage image = clearImage(200, 100);
        {
            QPainter p(&image);
            p.fillRect(image.rect(), *brush);
        }
        // Opaque in the middle, transparent beyond the ellipse's horizontal radius but
        // inside it vertically stretched.
        QVERIFY(image.pixelColor(100, 50).alpha() > 240);
        // Both points lie just outside, at 145 against an edge of 140 and 62 against 60. The last
        // stop is transparent and carries on past the edge.
        QCOMPARE(image.pixelColor(145, 50).alpha(), 0);
        QCOMPARE(image.pixelColor(100, 62).alpha(), 0);
        QVERIFY(image.pixelColor(130, 50).alpha() > 0);
    }

    // The glow may leave out areas where it is fully transparent, but the result must look like a
    // fill of the whole viewport. Both ways are painted with the same transform and their alpha is
    // compared pixel by pixel.
    void glowSkipsOnlyWhatItWouldNotPaint()
    {
        const RadialSpec glow({0xF0FCDDA2, 0x80FAE5BC, 0x00F6F1E4}, {0, 0.38, 1}, {215, 630}, 330);
        // The square around the circle: 215 - 330 = -115 and 630 - 330 = 300, with sides of 2 *
        // 330.
        QCOMPARE(glow.reach(), QRectF(-115, 300, 660, 660));
        const QSize size(1600, 900);
        const SceneFrame frame{SceneTransform::fit(QSizeF(size), 24), kScenePaperColor, 0, false};
        QImage clipped = clearImage(size.width(), size.height());
        QImage whole = clipped;
        {
            // Each painter has its own image, and both end with this block before the scan lines
            // are read.
            QPainter p(&clipped);
            frame.transform.applyTo(p);
            paintWarmGlow(p, frame, glow, nullptr, 0.9);
            QPainter q(&whole);
            frame.transform.applyTo(q);
            q.fillRect(frame.transform.designViewport(), *glow.build(nullptr, 0.9));
        }
        int largest = 0;
        for (int y = 0; y < size.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(clipped.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(whole.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                largest = std::max(largest, std::abs(qAlpha(a[x]) - qAlpha(b[x])));
        }
        // Only the gradient's rounding at the very edge of its circle may differ.
        QVERIFY2(largest <= 1, qPrintable(QString::number(largest)));
        // Two empty pictures would also be equal, so one point inside the glow must be painted.
        QVERIFY(clipped.pixelColor(800, 700).alpha() > 0);
    }
};

LECTORIO_TEST(SceneGradientsTest)

class SceneGeometryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsesPathData_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QRectF>("bounds");
        QTest::newRow("lines") << "M10,10 H30 V20 H10 Z" << QRectF(10, 10, 20, 10);
        // Closing returns the current point to (10, 10), the start of the contour. The relative
        // move then goes to (15, 25) and the line ends at (16, 26), which gives the height of 16.
        QTest::newRow("relative after close") << "m10,10 l20,0 l0,10 z m5,15 l1,1" << QRectF(10, 10, 20, 16);
        QTest::newRow("implicit lines") << "M0,0 10,0 10,5" << QRectF(0, 0, 10, 5);
        QTest::newRow("arc up") << "M0,0 A10,10 0 0 1 20,0" << QRectF(0, -10, 20, 10);
        QTest::newRow("relative large arc down") << "M50,50 a25,25 0 1 0 50,0" << QRectF(50, 50, 50, 25);
        // A radius of 1 cannot span a chord of 10. The radii are scaled up to the smallest that
        // fit, 5, which gives a half circle.
        QTest::newRow("arc radii scaled up") << "M0,0 A1,1 0 0 0 10,0" << QRectF(0, 0, 10, 5);
        QTest::newRow("rotated arc") << "M0,0 A10,5 90 0 1 0,20" << QRectF(0, 0, 5, 20);
        // Arc flags are single digits and need no separator: 0110,10 reads as the flags 0 and 1,
        // then the point 10,10.
        QTest::newRow("arc flags packed") << "M0,0a10,10 0 0110,10" << QRectF(0, 0, 10, 10);
        // S mirrors the last control point: (10, 10) about (10, 0) becomes (10, -10), so the
        // second curve dips to -7.5 as the first rises to 7.5. T does the same for quadratic
        // curves.
        QTest::newRow("smooth cubic") << "M0,0 C0,10 10,10 10,0 S20,-10 20,0" << QRectF(0, -7.5, 20, 15);
        QTest::newRow("smooth quadratic") << "M0,0 Q5,10 10,0 T20,0" << QRectF(0, -5, 20, 10);
        QTest::newRow("relative curves") << "M10,10 c0,10 10,10 10,0 q5,-10 10,0" << QRectF(10, 5, 20, 12.5);
        // A second point or a minus sign begins a new number, so this reads 1.5, 0.5, then -2, -3.
        QTest::newRow("packed numbers") << "M1.5.5L-2-3" << QRectF(QPointF(-2, -3), QPointF(1.5, 0.5));
        QTest::newRow("exponents") << "M1e1,0 L2E1,5" << QRectF(10, 0, 10, 5);
        // The last line lacks its y. What was read before it is kept, not dropped.
        QTest::newRow("drawn up to an error") << "M0,0 L10,10 L20" << QRectF(0, 0, 10, 10);
        QTest::newRow("tuft") << "M96.0,790.0 q-2.0,-7.0 -6.0,-10.0 M96.0,790.0 q0.5,-8.0 1.0,-13.0"
                              << QRectF(QPointF(90, 777), QPointF(97, 790));
    }

    void parsesPathData()
    {
        QFETCH(QString, data);
        QFETCH(QRectF, bounds);
        const QRectF parsed = parseSvgPath(data).boundingRect();
        // The tolerance is wide because arcs are not exact when drawn as curves.
        QVERIFY2(rectNear(parsed, bounds, 1e-3), qPrintable(rectText(parsed)));
        QCOMPARE(SceneGeometry::bounds(data), parsed);
        // The same text gives the same object, so a path is parsed once and then shared.
        QCOMPARE(&SceneGeometry::path(data), &SceneGeometry::path(data));
    }

    void everyPathTextParses()
    {
        QStringList texts{QStringLiteral("M1,2 Q4.5,1 8,6 Q11.5,1 15,2")};
        for (const Ridge *ridge : {&farRidge(), &midRidge(), &nearRidge()}) {
            texts << ridge->path;
            const QRectF bounds = SceneGeometry::bounds(ridge->path);
            // The ridges span the full design width of 430 and reach down to its bottom at 932, or
            // gaps would show at the edges.
            QCOMPARE(bounds.left(), 0.0);
            QCOMPARE(bounds.right(), 430.0);
            QCOMPARE(bounds.bottom(), 932.0);
        }
        texts << edenRiverCenterLines() << edenRiverOutlines();
        for (const QList<Sprout> *list : {&edenFarPlants(), &edenNearPlants()}) {
            for (const Sprout &sprout : *list) {
                for (const auto &shape : sprout.shapes()) {
                    // Just the strokes carry path text. For other shapes the cast gives null and
                    // they are passed over.
                    if (const auto *stroke = dynamic_cast<const StrokePath *>(shape.get()))
                        texts << stroke->pathData();
                }
            }
        }
        for (const QString &text : std::as_const(texts)) {
            const QPainterPath path = SceneGeometry::path(text);
            // A text that fails early leaves few elements or a flat box. An empty box also means
            // zero width or height, so a perfectly straight level line would not pass.
            QVERIFY2(path.elementCount() > 2 && !path.boundingRect().isEmpty(), qPrintable(text));
        }
    }

    // Each M begins a contour that is measured on its own. The second one is a half circle of
    // radius 10, hence a length of 10 times pi.
    void contoursMeasureAndCut()
    {
        const QList<ContourMetrics> contours =
            SceneGeometry::metrics(QStringLiteral("M0,0 L20,0 M0,10 A10,10 0 0 1 20,10"));
        QCOMPARE(contours.size(), 2);
        QVERIFY(kitNear(contours[0].length(), 20));
        QVERIFY(kitNear(contours[1].length(), 10 * std::numbers::pi, 0.01));
        // The arguments are the start and end along the contour, not a start and a length: from 2
        // to 5 is 3 long. Equal ends give an empty path.
        const QPainterPath stretch = contours[0].extract(2, 5);
        QCOMPARE(stretch.elementAt(0).type, QPainterPath::MoveToElement);
        QVERIFY(rectNear(stretch.boundingRect(), QRectF(2, 0, 3, 0)));
        QVERIFY(contours[0].extract(5, 5).isEmpty());
    }

    // Dashes of 3 with gaps of 7 repeat every 10 along a contour of 20. A greater phase moves them
    // forward.
    void dashesFollowThePhase_data()
    {
        QTest::addColumn<QList<double>>("lengths");
        QTest::addColumn<double>("phase");
        QTest::addColumn<Stretches>("stretches");
        QTest::newRow("phase 2") << QList<double>{3, 7} << 2.0 << Stretches{{2, 5}, {12, 15}};
        // The dash beginning at 19 is cut at the end of the contour, and the one beginning at -1
        // still shows from 0 to 2.
        QTest::newRow("phase 9") << QList<double>{3, 7} << 9.0 << Stretches{{0, 2}, {9, 12}, {19, 20}};
        // -8 and 2 differ by one whole pattern, so the dashes stand in the same places.
        QTest::newRow("negative phase") << QList<double>{3, 7} << -8.0 << Stretches{{2, 5}, {12, 15}};
        QTest::newRow("empty") << QList<double>{} << 0.0 << Stretches{};
    }

    void dashesFollowThePhase()
    {
        QFETCH(QList<double>, lengths);
        QFETCH(double, phase);
        // The alias is needed here: the comma inside the pair type would split the macro's
        // arguments.
        QFETCH(Stretches, stretches);
        QCOMPARE(dashStretches(20, {lengths, 0, 1, 1}, phase), stretches);
    }

    // At phase 2 the dashes cover 2 to 5 and 12 to 15. The painter doubles x, so they fill pixels
    // 4 to 10 and 24 to 30. Flat caps keep them at exactly that length.
    void dashesAreDrawnAlongTheContour()
    {
        QImage image = clearImage(40, 10);
        {
            QPainter p(&image);
            const auto contour = SceneGeometry::metrics(QStringLiteral("M0,5 L20,5")).front();
            p.scale(2, 1);
            strokeDashes(p, contour, {{3, 7}, 10, 1, 1}, QPen(Qt::black, 4, Qt::SolidLine, Qt::FlatCap), 2);
        }
        QCOMPARE(image.pixelColor(7, 5).alpha(), 255);  // x 3.5
        QCOMPARE(image.pixelColor(15, 5).alpha(), 0);   // x 7.5
        QCOMPARE(image.pixelColor(27, 5).alpha(), 255); // x 13.5
    }
};

LECTORIO_TEST(SceneGeometryTest)

class SceneShapesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shapesKnowTheirBounds()
    {
        const Ellip ellip(0xFF7E9961, 262, 627, 31, 17);
        QCOMPARE(ellip.bounds().size(), QSizeF(62, 34));
        const StrokePath stroke(0xFF000000, QStringLiteral("M0,0 L10,0"), 4);
        // The bounds follow the line itself and leave out the pen width of 4, so a level stroke
        // has no height.
        QCOMPARE(stroke.bounds(), QRectF(0, 0, 10, 0));
        const Sprout flower(0, {std::make_shared<Circ>(0xFFF2CDBE, 58, 800, 2.8)});
        // The origin of a sprout is the bottom centre of its bounds, here 800 + 2.8.
        QCOMPARE(flower.origin(), QPointF(58, 802.8));
    }

    void edenData()
    {
        QCOMPARE(edenFarPlants().size(), 8);
        QCOMPARE(edenNearPlants().size(), 17);
        QCOMPARE(edenFlowers().size(), 24);
        // Flowers open one after another, 0.05 apart, so the last of 24 waits 1.15.
        QCOMPARE(edenFlowers()[23].delay(), 0.05 * 23);
        QCOMPARE(edenTreeOfLife().shapes().size(), 20);
        QCOMPARE(edenTreeOfKnowledge().shapes().size(), 18);
        // Bottom centre again: halfway between 116 and 220 is 168, and the lower edge is 694.
        QCOMPARE(edenTreeOfLife().origin(), QPointF(168, 694));
        QCOMPARE(edenTreeOfLife().bounds(), QRectF(QPointF(116, 572), QPointF(220, 694)));
        QVERIFY(kitNear(edenTreeOfKnowledge().origin().x(), 262.5, 1e-9));
        QCOMPARE(edenTreeOfKnowledge().origin().y(), 692.0);

        // The first far shrub: the template at (24, 696), scale 1.
        const auto &shrub = edenFarPlants().front().shapes();
        QCOMPARE(shrub.size(), 4);
        QCOMPARE(shrub[1]->bounds(), QRectF(33 - 9, 693 - 9, 18, 18));
        QCOMPARE(shrub[3]->color(), 0xFFB0C392u);
        const auto *tuft = dynamic_cast<const StrokePath *>(edenNearPlants()[8].shapes().front().get());
        QVERIFY(tuft);
        // One stroke holds three blades. Each begins with its own M at the same foot, which makes
        // them separate contours.
        QCOMPARE(tuft->pathData(), QStringLiteral("M96.0,790.0 q-2.0,-7.0 -6.0,-10.0 M96.0,790.0 q0.5,-8.0 1.0,-13.0 "
                                                  "M96.0,790.0 q2.5,-6.0 6.0,-9.0"));
    }

    void riverOutlinesKeepTheirCountsAndBounds()
    {
        const QList<int> vertices{50, 74, 74, 74, 74};
        const QList<QRectF> bounds{
            QRectF(QPointF(201.1, 683.6), QPointF(222.8, 782.4)), QRectF(QPointF(-48.2, 778.2), QPointF(208.2, 897.2)),
            QRectF(QPointF(100.5, 782.0), QPointF(212.5, 960.6)), QRectF(QPointF(211.5, 782.1), QPointF(333.0, 961.3)),
            QRectF(QPointF(217.1, 778.1), QPointF(477.9, 893.4))};
        QCOMPARE(edenRiverOutlines().size(), 5);
        QCOMPARE(edenRiverCenterLines().size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(outlineVertices(edenRiverOutlines()[i]), vertices[i]);
            const QRectF b = SceneGeometry::bounds(edenRiverOutlines()[i]);
            QVERIFY2(rectNear(b, bounds[i], 1e-9), qPrintable(rectText(b)));
        }
        // The union of the five outlines, each side set by a different one: left by the second,
        // top by the first, right by the fifth and bottom by the fourth.
        const QRectF &river = edenRiverBounds();
        QVERIFY2(rectNear(river, QRectF(QPointF(-48.2, 683.6), QPointF(477.9, 961.3)), 1e-9),
                 qPrintable(rectText(river)));
        QCOMPARE(&edenRiverBounds(), &river);
    }

    // A sprout must be painted as a group and then faded. Fading each disc by itself would give
    // the overlap an alpha near 191 instead of 128.
    void sproutsGrowAndFadeAsOneGroup()
    {
        // Two overlapping discs of one sprout, at half opacity: the overlap is no darker.
        const QList<Sprout> sprouts{Sprout(
            0, {std::make_shared<Circ>(0xFF000000, 40, 50, 20), std::make_shared<Circ>(0xFF000000, 60, 50, 20)})};
        QImage image = clearImage(100, 100);
        {
            QPainter p(&image);
            paintSprouts(p, sprouts, {1}, nullptr, 0.5);
        }
        // x 30 lies in the first disc alone, x 50 in both.
        const int single = image.pixelColor(30, 50).alpha();
        QVERIFY(std::abs(single - 128) <= 2);
        QCOMPARE(image.pixelColor(50, 50).alpha(), single);

        // Growth 0.5 scales about the bottom centre (50, 70).
        QImage grown = clearImage(100, 100);
        {
            QPainter p(&grown);
            paintSprouts(p, sprouts, {0.5}, nullptr, 1);
        }
        // At half size the discs have radius 10 about y 60 and end at 50. So (50, 60) is covered,
        // while (50, 45), covered at full size, is clear.
        QCOMPARE(grown.pixelColor(50, 60).alpha(), 255);
        QCOMPARE(grown.pixelColor(50, 45).alpha(), 0);

        QImage skipped = clearImage(100, 100);
        {
            QPainter p(&skipped);
            // Neither call may leave a mark: the first has growth 0, and the second passes 2 as
            // its last argument with a list of one sprout.
            paintSprouts(p, sprouts, {0}, nullptr, 1);
            paintSprouts(p, sprouts, {1}, nullptr, 1, 2);
        }
        QCOMPARE(skipped, clearImage(100, 100));
    }

    void starsTwinkleOnlyWhenMoving()
    {
        QCOMPARE(sceneStars().size(), 26);
        const Star &fourth = sceneStars()[3];
        QCOMPARE(QPointF(fourth.x + fourth.size / 2, fourth.y + fourth.size / 2), QPointF(206.8, 46.8));
        QCOMPARE(fourth.size / 2, 0.8);

        auto starAlpha = [](const SceneFrame &frame, double strength) {
            QImage image = clearImage(60, 60);
            QPainter p(&image);
            // Twenty pixels per unit with the corner at (205, 45) puts the star's centre at 1.8 *
            // 20 = 36. Its radius of 0.8 is 16 pixels, so the pixel read is fully covered.
            p.scale(20, 20);
            p.translate(-205, -45); // star 4 at the middle of the image
            _paintStars(p, frame, strength);
            // The painter must be finished before the pixel is read.
            p.end();
            return image.pixelColor(36, 36).alphaF();
        };
        const SceneFrame still;
        // A still frame holds the middle of the twinkle: 0.15 + 0.6 * 0.5 = 0.45. The strength
        // then multiplies it.
        QVERIFY(kitNear(starAlpha(still, 1), 0.45, 0.01));
        QVERIFY(kitNear(starAlpha(still, 0.5), 0.225, 0.01));
        QCOMPARE(starAlpha(still, 0), 0.0);
        SceneFrame moving;
        moving.moving = true;
        moving.time = 1.3;
        // The alpha swings between 0.15 and 0.75, and the star's own offset of -3.9 keeps it out
        // of step with stars that have another.
        const double twinkle = 0.15 + 0.6 * alternate(5.2, 1.3, -3.9);
        QVERIFY(kitNear(starAlpha(moving, 1), twinkle, 0.01));
    }
};

LECTORIO_TEST(SceneShapesTest)

#include "scene_kit_test.moc"
