/*
 * Holds the fixed star list and paints it as small discs whose alpha varies with time. Each star
 * takes its own period and delay from the list, so the stars do not brighten in step, and a still
 * frame gives them all one constant alpha.
 */
#include "features/living_scene/presentation/scenes/star_field.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QColor>

namespace lectorio {

namespace {

constexpr quint32 kStarColor = 0xFFEAF1F8;
// The middle of the moving range: 0.15 + 0.6 * 0.5 = 0.45, so a still sky is neither at its
// dimmest nor at its brightest.
constexpr double kStillTwinkle = 0.45;

} // namespace

const QList<Star> &sceneStars()
{
    static const QList<Star> stars{
        {34, 58, 1.4, 2.5, 0},      {88, 40, 1.0, 3.4, -1.3},   {142, 70, 1.2, 4.3, -2.6},  {206, 46, 1.6, 5.2, -3.9},
        {268, 62, 1.0, 6.1, -5.2},  {322, 38, 1.3, 2.5, -0.5},  {392, 52, 1.0, 3.4, -1.8},  {58, 120, 1.0, 4.3, -3.1},
        {176, 112, 1.3, 5.2, -4.4}, {240, 128, 1.0, 6.1, -5.7}, {352, 110, 1.4, 2.5, -1.0}, {410, 140, 1.0, 3.4, -2.3},
        {24, 190, 1.2, 4.3, -3.6},  {118, 176, 1.0, 5.2, -4.9}, {290, 184, 1.2, 6.1, -0.2}, {380, 200, 1.0, 2.5, -1.5},
        {70, 264, 1.4, 3.4, -2.8},  {210, 250, 1.0, 4.3, -4.1}, {330, 270, 1.2, 5.2, -5.4}, {160, 330, 1.0, 6.1, -0.7},
        {400, 330, 1.3, 2.5, -2.0}, {40, 380, 1.0, 3.4, -3.3},  {260, 372, 1.2, 4.3, -4.6}, {120, 440, 1.0, 5.2, -5.9},
        {350, 452, 1.4, 6.1, -1.2}, {214, 470, 1.0, 2.5, -2.5},
    };
    return stars;
}

void _paintStars(QPainter &canvas, const SceneFrame &frame, double s)
{
    canvas.save();
    canvas.setPen(Qt::NoPen);
    for (const Star &star : sceneStars()) {
        const double twinkle =
            frame.moving ? 0.15 + 0.6 * alternate(star.period, frame.time, star.delay) : kStillTwinkle;
        canvas.setBrush(QColor::fromRgba(withAlpha(kStarColor, twinkle * s)));
        const double r = star.size / 2;
        // x and y give the corner of the star's box, not its centre: x 34, y 58 and size 1.4 make
        // a disc of radius 0.7 around (34.7, 58.7).
        canvas.drawEllipse(QPointF(star.x + r, star.y + r), r, r);
    }
    canvas.restore();
}

} // namespace lectorio
