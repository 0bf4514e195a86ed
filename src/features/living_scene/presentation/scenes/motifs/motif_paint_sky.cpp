/*
 * Paints lights in the sky straight at motif.x and motif.y, without enter(), so that the growth
 * value does not change their size. The one exception is the bright star's body, drawn between
 * enter() and leave() after its glow and rays. Fading comes through the brush's ink, or for the
 * rainbow through an opacity worked out from alpha(). Breathing, band radius, sweep and opacity
 * are plain functions of their arguments, and fillGlow is shared by moon and star.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_sky.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/star_field.h"

#include <QPen>
#include <QRadialGradient>

#include <algorithm>
#include <array>

namespace lectorio {

namespace {

constexpr quint32 kMoonHalo = 0xFFB9CBDD;
constexpr quint32 kMoonDisc = 0xFFE6EDF3;
constexpr quint32 kMoonShadow = 0xFF0E1826;
constexpr std::array<quint32, 7> kRainbowBands{0xFFE8877C, 0xFFF0B074, 0xFFF2D88A, 0xFFA9CB8E,
                                               0xFF8FB7D2, 0xFF8E9BD0, 0xFFB39BCB};

const QString &brightStarOutline()
{
    // Built on the first call and kept, so the returned reference stays valid and later frames do
    // not build the string again.
    static const QString outline =
        QStringLiteral("M0,-11 L2.6,-2.6 L11,0 L2.6,2.6 L0,11 L-2.6,2.6 L-11,0 L-2.6,-2.6 Z");
    return outline;
}

// A disc of that radius filled with a radial gradient of three stops.
void fillGlow(const MotifBrush &brush, QPointF centre, double radius, std::array<quint32, 3> colors,
              std::array<double, 3> stops)
{
    // A scale of 0 gives radius 0, which leaves nothing to paint. The pen and brush are then left
    // as they were.
    if (radius <= 0)
        return;
    QRadialGradient gradient(centre, radius);
    // The colours arrive already inked; calling ink here would apply the fade a second time.
    for (std::size_t i = 0; i < colors.size(); ++i)
        gradient.setColorAt(stops[i], QColor::fromRgba(colors[i]));
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(gradient);
    brush.canvas.drawEllipse(centre, radius, radius);
}

} // namespace

double moonBreath(double time, bool moving)
{
    // With bounce() between 0 and 1 the breath runs from 0.85 to 1, so the still moon shows at its
    // brightest.
    return moving ? bounce(time, 8) * 0.15 + 0.85 : 1;
}

double brightStarBreath(double time, bool moving)
{
    return moving ? bounce(time, 4) * 0.15 + 0.85 : 1;
}

double rainbowBandRadius(int band, double scale)
{
    // The step of 7 * scale equals the pen width in paintRainbow, so the bands touch without
    // overlapping: at scale 1 the radii run 250, 243 and on down to 208. A change to one needs the
    // other.
    return 250 * scale - 7 * scale * band;
}

double rainbowSweepDegrees(double alpha)
{
    return std::clamp(alpha, 0.0, 1.0) * 180;
}

double rainbowOpacity(bool dark, double alpha)
{
    return (dark ? 0.35 : 0.5) * std::clamp(alpha, 0.0, 1.0);
}

void paintMoonMotif(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const QPointF anchor(motif.x, motif.y);
    const double r = 12 * motif.s;
    const double a = moonBreath(brush.frame.time, brush.frame.moving);
    brush.canvas.save();
    fillGlow(brush, anchor, 8 * r,
             {brush.ink(kMoonHalo, 0.34 * a), brush.ink(kMoonHalo, 0.1 * a), brush.ink(kMoonHalo, 0)}, {0, 0.4, 1});
    // fillGlow has already set NoPen, so the disc gets no outline.
    brush.canvas.setBrush(QColor::fromRgba(brush.ink(kMoonDisc)));
    brush.canvas.drawEllipse(anchor, r, r);
    if (motif.v == 1) {
        // A shadow over the upper right leaves the crescent on the left.
        brush.canvas.setBrush(QColor::fromRgba(brush.ink(kMoonShadow)));
        // The shadow's left edge reaches -0.4 * r, which leaves a crescent about 0.6 * r wide at
        // its thickest.
        brush.canvas.drawEllipse(anchor + QPointF(0.45 * r, -0.2 * r), 0.85 * r, 0.85 * r);
    }
    brush.canvas.restore();
}

void paintStarsMotif(const MotifBrush &brush)
{
    _paintStars(brush.canvas, brush.frame, 0.9 * brush.alpha());
}

void paintBrightStar(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const QPointF anchor(motif.x, motif.y);
    const double s = motif.s;
    const double a = brightStarBreath(brush.frame.time, brush.frame.moving);
    brush.canvas.save();
    // Here the breath changes the glow's size; the moon's changes only its opacity.
    fillGlow(brush, anchor, 70 * s * a,
             {brush.ink(0xFFFFF6D8, 0.55), brush.ink(0xFFFFF0C4, 0.18), brush.ink(0xFFFFF0C4, 0)}, {0, 0.4, 1});
    QPen ray(QColor::fromRgba(brush.ink(0xFFFFFBEE, 0.55 * a)), 1.2 * s, Qt::SolidLine, Qt::RoundCap);
    brush.canvas.setPen(ray);
    struct Ray {
        QPointF direction;
        double length;
    };
    // A line runs both ways from the anchor, so four entries make eight rays. At s 1 and a 1 the
    // upright one spans 120 units.
    for (const Ray &r : {Ray{{0, 1}, 60}, Ray{{1, 0}, 60}, Ray{{0.7, 0.7}, 34}, Ray{{0.7, -0.7}, 34}}) {
        const QPointF reach = r.direction * (r.length * s * a);
        brush.canvas.drawLine(anchor - reach, anchor + reach);
    }
    brush.canvas.restore();
    // The star's body is drawn after restore(), because enter() brings its own placing and scale,
    // while the glow and rays used canvas positions. The breath then scales it about its centre.
    brush.enter();
    brush.canvas.scale(a, a);
    brush.canvas.fillPath(SceneGeometry::path(brightStarOutline()), fillInk(brush, 0xFFFFFCF2));
    brush.leave();
}

void paintRainbow(const MotifBrush &brush)
{
    const Motif &motif = brush.motif;
    const double w = 7 * motif.s;
    const double opacity = rainbowOpacity(brush.dark, brush.alpha());
    // One alpha both unrolls and brightens the bow: at 0.5 it reaches the top, 90 degrees, with
    // opacity 0.25 in light scenes.
    const double sweep = rainbowSweepDegrees(brush.alpha());
    brush.canvas.save();
    brush.canvas.setBrush(Qt::NoBrush);
    for (int i = 0; i < int(kRainbowBands.size()); ++i) {
        const double radius = rainbowBandRadius(i, motif.s);
        // The colour's alpha already carries the fade: ink's own alpha factor is not applied twice.
        const quint32 color = dim(fadedOr(brush.faded, kRainbowBands[std::size_t(i)]), opacity);
        // Flat caps end the bands cleanly at the feet; round ones would reach past the sweep.
        brush.canvas.setPen(QPen(QColor::fromRgba(color), w, Qt::SolidLine, Qt::FlatCap));
        // The box is the full circle around the anchor. drawArc takes sixteenths of a degree, so
        // the start is 2880 and a full sweep -2880.
        const QRectF circle(motif.x - radius, motif.y - radius, 2 * radius, 2 * radius);
        // From the left foot (180°) clockwise over the top: Qt's angles run counter-clockwise.
        brush.canvas.drawArc(circle, 180 * 16, -int(sweep * 16));
    }
    brush.canvas.restore();
}

} // namespace lectorio
