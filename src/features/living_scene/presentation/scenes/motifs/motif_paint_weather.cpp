/*
 * Computes each particle afresh from its index and the frame's time, so these painters keep no
 * state between frames. An index stagger is added to the time, the sum is divided by a period that
 * varies with the index, and the fractional part is the progress that sets position and opacity.
 * Rain and embers are passed on to painters of other scenes. Hail has no motion check of its own
 * and relies on the rain painter that calls it.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_paint_weather.h"

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_paint.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_paint.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_life.h"

#include <QLinearGradient>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace motif_weather {

// Floor rounds down, so a negative argument also lands between 0 and 1: -0.25 gives 0.75.
double frac(double q)
{
    return q - std::floor(q);
}

void paintHail(const MotifBrush &brush)
{
    QPainter &canvas = brush.canvas;
    const double t = brush.frame.time;
    QPen pen(Qt::white, 2);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < 36; ++i) {
        const double period = 0.55 + 0.12 * (i % 5);
        const double u = frac((t + 0.23 * i) / period);
        const double y = 980 * u - 20;
        // A stone stays hidden down to 330, then its streak gains strength over the next 220
        // units: u = 0.5 gives y = 470, e of about 0.64 and a strength of about 0.51.
        if (y <= 330)
            continue;
        const double x = 12 + (97 * i) % 430 - 60 * u;
        const double e = std::clamp((y - 330) / 220, 0.0, 1.0);
        pen.setColor(QColor::fromRgba(brush.ink(0xFFEAF2F8, 0.8 * e)));
        canvas.setPen(pen);
        canvas.drawLine(QPointF(x, y), QPointF(x - 1.5, y - 9));
        // The streak needs the pen and the round head must have none, so both are set again for
        // each stone.
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(brush.ink(0xFFFFFFFF, 0.9)));
        canvas.drawEllipse(QPointF(x, y), 1.4, 1.4);
    }
}

} // namespace motif_weather

using namespace motif_weather;

// Both ramps reach 1 where the plateau begins and ends, so the opacity never jumps; u = 0.94 gives
// 0.4.
double mannaEnvelope(double u)
{
    if (u < 0.1)
        return u / 0.1;
    if (u > 0.85)
        return (1 - u) / 0.15;
    return 1;
}

double rainMotifStrength(double alpha, double scale)
{
    return alpha * std::clamp(scale, 0.2, 1.0);
}

void paintEmbers(const MotifBrush &brush)
{
    paintWarmMotes(brush.canvas, brush.frame, brush.alpha());
}

void paintWindMotif(const MotifBrush &brush)
{
    if (!brush.frame.moving)
        return;
    const quint32 color = brush.dark ? 0xFFC8E2F2 : 0xFFB9A98A;
    for (const Gust &gust : kGusts) {
        const double g = gustLeftEdge(gust, brush.frame.time);
        QLinearGradient streak(g, 0, g + gust.length, 0);
        streak.setColorAt(0, QColor::fromRgba(brush.ink(color, 0)));
        streak.setColorAt(0.5, QColor::fromRgba(brush.ink(color, 0.4)));
        streak.setColorAt(1, QColor::fromRgba(brush.ink(color, 0)));
        brush.canvas.fillRect(QRectF(g, gust.y, gust.length, 1), streak);
    }
}

void paintLocusts(const MotifBrush &brush)
{
    if (!brush.frame.moving)
        return;
    const double t = brush.frame.time;
    brush.canvas.setPen(Qt::NoPen);
    brush.canvas.setBrush(QColor::fromRgba(brush.ink(brush.dark ? 0xFF3D3A2E : 0xFF5A4E36, 0.75)));
    for (int i = 0; i < 70; ++i) {
        const double period = 3.4 + 0.9 * (i % 7);
        const double u = frac((t + 0.37 * i) / period);
        // Runs from 480 to -80, so the jump back to the start happens outside the 430-wide scene.
        const double x = 480 - 560 * u;
        const double y = 520 + (37 * i) % 300 + 9 * std::sin(i + 7 * t);
        brush.canvas.drawEllipse(QPointF(x, y), 2, 1.1);
    }
}

void paintManna(const MotifBrush &brush)
{
    if (!brush.frame.moving)
        return;
    const double t = brush.frame.time;
    brush.canvas.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const double period = 9 + 1.7 * (i % 5);
        const double u = frac((t + 1.1 * i) / period);
        const double x = 8 + (53 * i) % 420 + 10 * std::sin(1.3 * (i + t));
        const double y = 360 + 560 * u;
        const double r = 1.6 + 0.5 * (i % 3);
        // The envelope is 0 at both ends of the fall, which hides the jump from 920 back up to
        // 360.
        brush.canvas.setBrush(QColor::fromRgba(brush.ink(0xFFFFFBF0, 0.85 * mannaEnvelope(u))));
        brush.canvas.drawEllipse(QPointF(x, y), r, r);
    }
}

void paintRainMotif(const MotifBrush &brush)
{
    if (!brush.frame.moving)
        return;
    if (brush.motif.kind == MotifKind::hail)
        paintHail(brush);
    else
        paintRainAndSpray(brush.canvas, brush.frame, rainMotifStrength(brush.alpha(), brush.motif.s));
}

} // namespace lectorio
