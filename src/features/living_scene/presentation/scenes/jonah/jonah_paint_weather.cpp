/*
 * Paints the weather in front of the scene: slanted rain, flecks of spray and the flash over the
 * whole view. Positions are computed from the clock and fixed tables, so no drop or fleck keeps
 * state between frames. The storm becomes a strength that scales the opacity of rain and spray,
 * and a still frame shows no weather.
 */
#include "features/living_scene/application/easing_curve.h"
#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_paint.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <array>

namespace lectorio {

// Named, as the files of the folder may be compiled together.
namespace jonah_weather {

constexpr EasingCurve kEaseOut = EasingCurve::cubic(0, 0, 0.58, 1.0);

struct SprayFleck final {
    double x, y, size, period, delay;
};

// The storm's own flecks off the near waves.
constexpr std::array<SprayFleck, 8> kSprayFlecks{{
    {60, 770, 2, 1.6, 0},
    {140, 790, 3, 2.0, -0.5},
    {196, 772, 2, 2.4, -1.0},
    {250, 760, 3, 1.6, -1.5},
    {312, 780, 2, 2.0, 0},
    {372, 768, 3, 2.4, -0.5},
    {410, 790, 2, 1.6, -1.0},
    {98, 756, 3, 2.0, -1.5},
}};

void _paintRain(QPainter &canvas, const SceneFrame &frame, double strength)
{
    QPen pen(QColor::fromRgba(0xFFBED4E4), 1);
    // The three translucent parts of a drop meet end to end; longer caps would overlap and show
    // brighter joints.
    pen.setCapStyle(Qt::FlatCap);
    for (int i = 0; i < kRainDrops; ++i) {
        const RainDrop drop = rainDrop(i);
        const double u = cyclePhase(drop.period, frame.time, drop.delay);
        // The drop's centre. A 14-unit drop is at 1000 * u - 33, so it stays undrawn until u
        // passes about 0.369.
        const double y = 1000 * u - 40 + drop.length / 2;
        const double fade = rainFade(y);
        if (fade <= 0)
            continue;
        canvas.save();
        canvas.translate(drop.x + 0.5 - 240 * u, y);
        // Tilts the lower end to the left, close to the path's own slope of 240 units left per
        // 1000 down.
        canvas.rotate(14);
        // Faint at the tail, brightest at the leading end.
        const double third = drop.length / 3;
        const double base = fade * 0.62 * strength;
        const std::array<double, 3> alphas{base * 0.2, base * 0.5, base};
        for (int part = 0; part < 3; ++part) {
            pen.setColor(QColor::fromRgba(dim(0xFFBED4E4, alphas[std::size_t(part)])));
            canvas.setPen(pen);
            const double top = -drop.length / 2 + part * third;
            canvas.drawLine(QPointF(0, top), QPointF(0, top + third));
        }
        canvas.restore();
    }
}

void _paintSpray(QPainter &canvas, const SceneFrame &frame, double strength)
{
    canvas.setPen(Qt::NoPen);
    for (const SprayFleck &f : kSprayFlecks) {
        const double u = cyclePhase(f.period, frame.time, f.delay);
        const double m = kEaseOut(u);
        // Both branches give 0.8 at u = 0.25, so the rise passes into the fade without a jump, and
        // the fleck is invisible at both ends of its cycle.
        const double envelope = u < 0.25 ? 0.8 * kEaseOut(u / 0.25)
                                         : 0.8 * (1 - kEaseOut((u - 0.25) / 0.75));
        canvas.setBrush(QColor::fromRgba(dim(0xD9C8DCE8, envelope * strength)));
        const double r = f.size / 2;
        canvas.drawEllipse(QPointF(f.x + r - 26 * m, f.y + r - 30 * m), r, r);
    }
}

} // namespace jonah_weather

using namespace jonah_weather;

// A pure function of i, so a drop keeps its column and speed from frame to frame; i must not be
// negative. Drops fill seven columns 97 apart, each further row set 9 to the right: drop 8 has
// delay -0.76, length 14, x 106 and period 1.06.
RainDrop rainDrop(int i)
{
    static constexpr std::array<double, 5> kPeriods{0.7, 0.97, 0.79, 1.06, 0.88};
    return {-std::fmod(0.37 * i, 1.1), i % 2 == 0 ? 14.0 : 21.0, 97.0 * (i % 7) + 9.0 * (i / 7),
            kPeriods[std::size_t(i % 5)]};
}

double rainFade(double y)
{
    return std::clamp((y - kRainFadeTop) / 205.04, 0.0, 1.0);
}

// No rain or spray up to storm 0.2, then a linear rise: 0.6 gives half strength.
double weatherStrength(double storm)
{
    return std::clamp((storm - 0.2) / 0.8, 0.0, 1.0);
}

void paintRainAndSpray(QPainter &canvas, const SceneFrame &frame, double strength)
{
    if (!frame.moving || strength <= 0)
        return;
    _paintRain(canvas, frame, strength);
    _paintSpray(canvas, frame, strength);
}

void paintJonahWeather(QPainter &canvas, const JonahValues &values, const SceneFrame &frame)
{
    if (!frame.moving)
        return;
    paintRainAndSpray(canvas, frame, weatherStrength(values.storm));
    // Shares the bolt's 9-second cycle, squared storm and 0.3 threshold, so the two appear
    // together. At full storm the tint peaks at 0.16, and it covers the rain and spray already
    // painted.
    const double flash = keyframePulse(skyFlashKeys(), cyclePhase(9, frame.time)) * values.storm * values.storm;
    if (flash > 0 && values.storm >= 0.3)
        canvas.fillRect(frame.transform.designViewport(), QColor::fromRgba(dim(0xFFD6E2FF, flash)));
}

} // namespace lectorio
