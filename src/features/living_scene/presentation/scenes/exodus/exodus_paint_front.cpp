#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_paint.h"
#include "features/living_scene/presentation/scenes/scene_dashes.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

namespace lectorio {

namespace {

void strokeDashedPath(QPainter &canvas, const QString &path, const DashPattern &pattern, const QPen &pen, double phase)
{
    for (const ContourMetrics &contour : SceneGeometry::metrics(path))
        strokeDashes(canvas, contour, pattern, pen, phase);
}

// The phase of a pattern that moves `travel` along its path every period.
double flowPhase(const SceneFrame &frame, double travel, double period)
{
    return frame.moving ? travel * cyclePhase(period, frame.time) : 0;
}

QPen roundPen(quint32 color, double width)
{
    QPen pen(QColor::fromRgba(color), width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Water streaming down the wall face, outward from the vanishing point.
void _paintStreaks(QPainter &canvas, const SceneFrame &frame, const ExodusValues &v)
{
    struct Streak {
        int y;
        double period;
    };
    static constexpr std::array<Streak, 7> kStreaks{
        {{470, 3.6}, {540, 4.2}, {610, 3.2}, {680, 4.8}, {750, 3.9}, {830, 4.4}, {910, 3.4}}};
    static const DashPattern kPattern{{18, 24}, 42, 1, 1};
    const QPen pen = roundPen(dim(0xFF8CC3D7, v.parting * 0.24 * v.crest), 1.2);
    for (const Streak &streak : kStreaks)
        strokeDashedPath(canvas, QStringLiteral("M213,610 L-10,%1").arg(streak.y), kPattern, pen,
                         flowPhase(frame, 42, streak.period));
}

// Glitter running along the crest toward the path.
void _paintCrest(QPainter &canvas, const SceneFrame &frame, const ExodusValues &v)
{
    static const DashPattern kPattern{{3, 6, 9, 5}, 23, 2.2, 1};
    strokeDashedPath(canvas, exodusCrestPath(), kPattern, roundPen(dim(0xFFD2ECF3, 0.8 * v.crest), 2.4),
                     flowPhase(frame, 23, 2.2));
}

// The path's edge: it advances 23 units a cycle against a 10-unit pattern,
// so the dashes step back by 3 at each cycle's end.
void _paintEdge(QPainter &canvas, const SceneFrame &frame, const ExodusValues &v)
{
    static const DashPattern kPattern{{3, 7}, 23, 1.8, 1};
    const QPen pen = roundPen(dim(0xFFCFE8F0, 0.5 * v.ground), 1.4);
    strokeDashedPath(canvas, QStringLiteral("M204,612 L92,932"), kPattern, pen, flowPhase(frame, 23, 1.8));
}

} // namespace

// The flecks off the crests; the table holds both sides, so it is not mirrored.
namespace exodus_spray {

struct Spray final {
    double x, y, size, drift, period, delay;
};

constexpr std::array<Spray, 12> kSpray{{
    {14, 398, 2, -6, 2.8, 0},
    {40, 428, 3, -4, 3.4, -0.7},
    {72, 470, 2, 4, 4.0, -1.4},
    {104, 504, 3, 6, 4.6, -2.1},
    {140, 540, 2, 8, 2.8, -2.8},
    {176, 574, 3, 8, 3.4, -0.5},
    {410, 398, 2, 6, 4.0, -1.2},
    {384, 428, 3, 4, 4.6, -1.9},
    {352, 470, 2, -4, 2.8, -2.6},
    {320, 504, 3, -6, 3.4, -0.3},
    {284, 540, 2, -8, 4.0, -1.0},
    {248, 574, 3, -8, 4.6, -1.7},
}};

// A quick rise over the first quarter of the cycle, then a slow fade.
double envelope(double u)
{
    return u < 0.25 ? 0.85 * u / 0.25 : 0.85 * (1 - (u - 0.25) / 0.75);
}

void _paintSpray(QPainter &canvas, const SceneFrame &frame, const ExodusValues &v)
{
    if (!frame.moving || v.parting <= kExodusMinParting)
        return;
    canvas.save();
    climbWalls(canvas, v.parting);
    canvas.setPen(Qt::NoPen);
    for (const Spray &fleck : kSpray) {
        const double u = cyclePhase(fleck.period, frame.time, fleck.delay);
        const double r = fleck.size / 2;
        canvas.setBrush(QColor::fromRgba(dim(0xE6D6EEF6, envelope(u) * v.crest)));
        canvas.drawEllipse(QPointF(fleck.x + r + fleck.drift * u, fleck.y + r - 34 * u), r, r);
    }
    canvas.restore();
}

} // namespace exodus_spray

void paintExodusFront(QPainter &canvas, const ExodusValues &v, const SceneFrame &frame)
{
    if (v.parting > kExodusMinParting)
        mirrorWalls(canvas, [&] {
            canvas.save();
            climbWalls(canvas, v.parting);
            _paintStreaks(canvas, frame, v);
            _paintCrest(canvas, frame, v);
            canvas.restore();
        });
    if (v.ground > 0)
        mirrorWalls(canvas, [&] { _paintEdge(canvas, frame, v); });
    exodus_spray::_paintSpray(canvas, frame, v);
}

} // namespace lectorio
