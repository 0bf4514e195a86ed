/*
 * Paints three drifting wave bands with dashed foam, and the ship between the second and the
 * third. Crest text is parsed once into points; the storm value then picks a height level, and the
 * paths for that band and level are built on first use and kept. Each frame only moves the kept
 * paths by drift and bob, repeating them sideways where the canvas is wider than the design.
 */
#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_paint.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_tables.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_structures.h"
#include "features/living_scene/presentation/scenes/scene_dashes.h"

#include <QHash>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lectorio {

// Named, as the files of the folder may be compiled together.
namespace jonah_sea {

constexpr double kRepeat = 430;
constexpr quint32 kShipColor = 0xFF0B1116;

// A band's crest at full height, with the geometry built from it so far, keyed by crestLevel.
struct ParsedBand final {
    QList<QPointF> crest;
    double midline;
    QHash<int, std::shared_ptr<const BandGeometry>> levels;
};

// Parsed on the first call. The reference is mutable because bandGeometry adds levels to it;
// nothing locks that cache, so calls must not overlap across threads.
std::array<ParsedBand, 3> &parsedBands()
{
    static std::array<ParsedBand, 3> bands = [] {
        std::array<ParsedBand, 3> parsed;
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            parsed[i].crest = parseCrest(jonahCrestLines()[i]);
            const auto [low, high] = std::minmax_element(parsed[i].crest.cbegin(), parsed[i].crest.cend(),
                                                         [](QPointF a, QPointF b) { return a.y() < b.y(); });
            // Halfway between the highest and lowest crest points, so scaling about it shrinks
            // peaks and troughs evenly. The crest must have at least one point.
            parsed[i].midline = (low->y() + high->y()) / 2;
        }
        return parsed;
    }();
    return bands;
}

QPen capPen(quint32 color, double width)
{
    QPen pen(QColor::fromRgba(color), width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

} // namespace jonah_sea

using namespace jonah_sea;

// Each token must be one command letter followed by x,y. For "L430,12" the comma is at 4, so the
// three characters after the letter give 430 and the rest gives 12.
QList<QPointF> parseCrest(const QString &text)
{
    QList<QPointF> points;
    for (const QStringView token : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype comma = token.indexOf(u',');
        points.append({token.sliced(1, comma - 1).toDouble(), token.sliced(comma + 1).toDouble()});
    }
    return points;
}

// Even a calm sea keeps a tenth of its wave height.
double crestAmplitude(double storm)
{
    return 0.9 * storm + 0.1;
}

// Rounding to 24 steps bounds the number of cached shapes while the storm eases. Storm 0.5 gives
// amplitude 0.55, then 13.2, hence level 13.
int crestLevel(double amplitude)
{
    return std::clamp(int(std::lround(amplitude * 24)), 0, 24);
}

// k scales heights about the midline: with k 0.5 a point 10 units below it ends up 5 below. The
// points must not be empty.
BandGeometry::BandGeometry(const QList<QPointF> &points, double midline, double k)
{
    QPolygonF crest;
    for (const QPointF point : points)
        crest.append({point.x(), midline + (point.y() - midline) * k});
    // A unit wider at each end, as both ends are at one height, so that side by
    // side copies overlap instead of leaving a faint antialiased seam.
    fill.moveTo(crest.front().x() - 1, 1500);
    fill.lineTo(crest.front().x() - 1, crest.front().y());
    for (const QPointF point : crest)
        fill.lineTo(point);
    fill.lineTo(crest.back().x() + 1, crest.back().y());
    fill.lineTo(crest.back().x() + 1, 1500);
    fill.closeSubpath();
    foam.addPolygon(crest);
    // One contour per repeat, so the dashes of both halves match and a drift
    // of one repeat shows no jump.
    const qsizetype half = crest.size() / 2;
    // Both contours hold the middle point, so the foam has no gap there: 9 points split into 0 to
    // 4 and 4 to 8. Equal halves need an odd count.
    foamMetrics = {ContourMetrics(crest.mid(0, half + 1)), ContourMetrics(crest.mid(half))};
}

const BandGeometry &bandGeometry(int band, double amplitude)
{
    ParsedBand &parsed = parsedBands()[std::size_t(band)];
    const int level = crestLevel(amplitude);
    // A level not seen before is inserted as a null pointer, which marks it as still to be built.
    // The geometry sits behind the shared pointer, so the returned reference stays valid when the
    // hash grows.
    std::shared_ptr<const BandGeometry> &geometry = parsed.levels[level];
    if (!geometry)
        geometry = std::make_shared<const BandGeometry>(parsed.crest, parsed.midline, level / 24.0);
    return *geometry;
}

QList<double> bandCopies(const SceneTransform &transform)
{
    // One copy spans 0 to 860, so even drifted 430 left it still reaches x 430.
    if (transform.leftEdge() >= 0 && transform.extendRight() <= 0)
        return {0};
    // Each copy spans two repeats; a drift takes it up to one repeat left.
    const double period = 2 * kRepeat;
    QList<double> shifts;
    // With edges at -100 and 530, first is floor(-530 / 860) * 860 = -860, and the shifts are
    // -860, 0 and 860.
    const double first = std::floor((transform.leftEdge() - kRepeat) / period) * period;
    for (double o = first; o < transform.rightEdge() + kRepeat; o += period)
        shifts.append(o);
    return shifts;
}

void paintJonahSea(QPainter &canvas, const JonahShaders &shaders, const JonahValues &values, const SceneFrame &frame)
{
    const double a = crestAmplitude(values.storm);
    const QList<double> copies = bandCopies(frame.transform);
    static const DashPattern kFoam{{22, 6, 5, 12}};
    canvas.save();
    // The fills reach y 1500 and the copies run past the sides, so both are cut to the visible
    // area.
    canvas.setClipRect(frame.transform.designViewport());
    for (std::size_t i = 0; i < kJonahBands.size(); ++i) {
        // Drawn before the third band, so that band's water covers whatever part of the ship lies
        // below its crest.
        if (i == 2)
            paintShip(canvas, shaders, frame, values.storm);
        const WaveBand &band = kJonahBands[i];
        const BandGeometry &geometry = bandGeometry(int(i), a);
        const double drift = frame.moving ? -kRepeat * cyclePhase(band.driftPeriod, frame.time) : 0;
        // Where alternate gives 0 and 1 the bob is -5 and 6 units, scaled by the wave height so
        // that calm water barely moves.
        const double bob = frame.moving ? (11 * alternate(band.bobPeriod, frame.time, band.bobDelay) - 5) * a : 0;
        const auto fill = shaders.bands[qsizetype(i)].build();
        const QPen foam = capPen(dim(0xFFB4C9D4, band.foamOpacity * (0.85 * values.storm + 0.15)), 1.6);
        for (const double o : copies) {
            canvas.save();
            canvas.translate(o + drift, bob);
            canvas.fillPath(geometry.fill, *fill);
            for (const ContourMetrics &contour : geometry.foamMetrics)
                strokeDashes(canvas, contour, kFoam, foam, 0);
            canvas.restore();
        }
    }
    canvas.restore();
}

void paintShip(QPainter &canvas, const JonahShaders &shaders, const SceneFrame &frame, double storm)
{
    // A still frame uses the middle of each swing: 0.55 + 0.45 * 0.5 = 0.775 for the lantern.
    const double rock = frame.moving ? alternate(3.4, frame.time) : 0.5;
    const double lantern = frame.moving ? 0.55 + 0.45 * alternate(2.2, frame.time) : 0.775;
    // Scales both heave and roll, leaving 15 percent of the motion in a calm.
    const double m = 0.85 * storm + 0.15;
    canvas.save();
    canvas.translate(292, 694 + (9 * rock - 4) * m);
    // It rolls about a point 3.8 units below its origin.
    canvas.translate(0, 3.8);
    canvas.rotate((17 * rock - 9) * m);
    canvas.translate(0, -3.8);
    canvas.setPen(Qt::NoPen);
    // The glow goes under the rigging and hull, while the lamp itself is drawn last at the same
    // point. strokePath brings its own pen, so the lamp still has no outline.
    canvas.setBrush(*shaders.lanternGlow.build(nullptr, lantern));
    canvas.drawEllipse(QPointF(-26, -9), 12, 12);
    canvas.strokePath(SceneGeometry::path(QString::fromLatin1(kBoatStaysPath)),
                      QPen(QColor::fromRgba(dim(kShipColor, 0.85)), 0.9));
    canvas.fillRect(QRectF(QPointF(-1.6, -54), QPointF(1.6, -2)), QColor::fromRgba(kShipColor));
    canvas.strokePath(SceneGeometry::path(QString::fromLatin1(kBoatYardPath)), capPen(kShipColor, 2.2));
    canvas.fillPath(SceneGeometry::path(QString::fromLatin1(kBoatSailPath)), QColor::fromRgba(0xFF3E4C56));
    canvas.fillPath(SceneGeometry::path(QString::fromLatin1(kBoatHullPath)), QColor::fromRgba(kShipColor));
    canvas.setBrush(QColor::fromRgba(0xFFF6CF86));
    canvas.drawEllipse(QPointF(-26, -9), 2, 2);
    canvas.restore();
}

} // namespace lectorio
