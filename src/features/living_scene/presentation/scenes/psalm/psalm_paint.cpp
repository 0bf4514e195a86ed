/*
 * Paints the pasture in five layers, each reading its progress from the values and its gradients
 * from the shaders. A part's value serves as its opacity or extent, and its matching flag decides
 * whether it is drawn in the faded palette. Hills turn green by laying the wet ridge over the dry
 * one with the pasture's strength. Parts that must keep their place on the ground share
 * coordinates with the shaders, so a shape and its gradient have to be moved together.
 */
#include "features/living_scene/presentation/scenes/psalm/psalm_paint.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_life.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/scene_painters.h"

#include <QPolygonF>

namespace lectorio {

namespace {

// The sun glow's gradient in PsalmShaders is centred on the same point.
constexpr QPointF kPsalmSun(318, 630);
// The largest and smallest y of psalmPathPolygon. If its points change, these must follow, or the
// path will be cut off or start to unroll late.
constexpr double kPathBottom = 942.7;
constexpr double kPathTip = 773.0;

const QString kPond = QStringLiteral("M78,722 C112,708 196,703 262,707 C312,710 350,718 356,728 C344,742 282,748 "
                                     "214,749 C148,750 92,744 76,734 C72,728 72,725 78,722 Z");

// Returns a pointer to the caller's palette, not a copy, so it must not be kept longer than the
// palette lives. Null means that the part keeps its own colours.
const FadedColors *psalmFadedWhen(bool flag, const FadedColors &palette)
{
    return flag ? &palette : nullptr;
}

} // namespace

// The points form one closed loop, so their order matters: a point out of turn would make the
// edges cross and spoil the fill.
const QList<QPointF> &psalmPathPolygon()
{
    static const QList<QPointF> points{
        {250.7, 937.3}, {250.0, 935.4}, {248.9, 933.1}, {247.6, 930.3}, {246.2, 927.2}, {244.7, 923.9}, {243.4, 920.3},
        {242.2, 916.6}, {241.5, 912.8}, {241.2, 909.0}, {241.5, 905.3}, {242.6, 901.5}, {244.6, 897.5}, {247.1, 893.4},
        {250.0, 889.2}, {253.1, 884.9}, {256.1, 880.6}, {258.9, 876.3}, {261.3, 872.1}, {263.0, 868.0}, {263.8, 864.1},
        {263.8, 860.0}, {263.3, 856.0}, {262.2, 852.2}, {260.7, 848.4}, {258.7, 844.7}, {256.4, 840.9}, {253.8, 837.1},
        {251.0, 833.2}, {248.0, 829.2}, {244.8, 825.3}, {240.9, 821.2}, {236.5, 816.9}, {231.7, 812.6}, {226.9, 808.2},
        {222.2, 804.0}, {217.8, 800.0}, {214.0, 796.2}, {210.9, 792.8}, {208.7, 789.8}, {207.4, 786.7}, {207.4, 784.0},
        {208.2, 781.8}, {209.7, 779.9}, {211.6, 778.4}, {213.4, 777.1}, {214.8, 776.0}, {215.7, 775.0}, {212.3, 773.0},
        {211.5, 774.3}, {210.6, 775.3}, {209.3, 776.6}, {207.6, 778.1}, {205.9, 779.8}, {204.4, 781.8}, {203.3, 784.0},
        {203.1, 786.5}, {203.1, 789.3}, {204.0, 791.8}, {205.5, 794.4}, {207.3, 797.3}, {209.5, 800.3}, {211.9, 803.5},
        {214.5, 806.9}, {217.1, 810.3}, {219.8, 813.8}, {222.4, 817.3}, {224.8, 820.9}, {227.4, 824.5}, {230.3, 828.2},
        {233.6, 831.9}, {236.9, 835.8}, {240.1, 839.7}, {243.1, 843.7}, {245.7, 847.8}, {247.6, 852.0}, {248.9, 856.3},
        {249.2, 860.8}, {248.4, 865.5}, {246.4, 870.5}, {243.6, 875.8}, {240.1, 881.2}, {236.4, 886.6}, {232.5, 892.0},
        {228.7, 897.2}, {225.4, 902.3}, {222.7, 907.0}, {221.0, 911.3}, {220.1, 915.4}, {219.8, 919.3}, {220.0, 923.1},
        {220.6, 926.7}, {221.4, 930.2}, {222.3, 933.3}, {223.3, 936.2}, {224.2, 938.7}, {224.9, 940.9}, {225.3, 942.7},
    };
    return points;
}

// Moves linearly from 942.7 at progress 0 to 773 at progress 1; halfway it stands at 857.85.
double psalmPathClipTop(double progress)
{
    return kPathBottom - progress * (kPathBottom - kPathTip);
}

void paintPsalmBack(QPainter &canvas, PsalmShaders &s, const PsalmValues &v, const SceneFrame &frame,
                    const FadedColors &palette)
{
    paintSky(canvas, frame, s.sky());
    // The glow breathes in size and strength; still, it stands at its peak.
    const double b = frame.moving ? bounce(frame.time, 9) : 1;
    canvas.save();
    // Scaling between the two translations keeps the sun's centre fixed; without them the glow
    // would slide away from the canvas origin. At b = 1 the radius of 210 is drawn as 222.6.
    canvas.translate(kPsalmSun);
    canvas.scale(1 + 0.06 * b, 1 + 0.06 * b);
    canvas.translate(-kPsalmSun);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(*s.sunGlow.build(psalmFadedWhen(v.glowFaded, palette), v.glow * (0.85 + 0.15 * b)));
    canvas.drawEllipse(kPsalmSun, 210, 210);
    canvas.restore();
    // The rays take their strength and fading from the house, so they appear together with it.
    paintRays(canvas, frame, s.rays, psalmFadedWhen(v.houseFaded, palette), v.house, kPsalmSun.x());
    canvas.save();
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(*s.sunDisc.build());
    // Painted after the restore, so the disc keeps its size while the glow around it breathes.
    canvas.drawEllipse(QPointF(318, 628), 24, 24);
    canvas.restore();
}

void _paintHouse(QPainter &canvas, PsalmShaders &s, const PsalmValues &v, const FadedColors &palette)
{
    if (v.house <= 0)
        return;
    const FadedColors *faded = psalmFadedWhen(v.houseFaded, palette);
    // The house value acts as the opacity, applied after any fading, so walls, roof and window
    // come in together.
    const auto colour = [&](quint32 c) { return QColor::fromRgba(dim(fadedOr(faded, c), v.house)); };
    canvas.fillRect(QRectF(QPointF(64, 620), QPointF(92, 640)), colour(0xFFD9CFC0));
    QPainterPath roof;
    // The eaves reach 4 units past the wall on each side and sit on its top edge at y = 620.
    roof.addPolygon(QPolygonF{QPointF(60, 620), QPointF(78, 606), QPointF(96, 620)});
    roof.closeSubpath();
    canvas.fillPath(roof, colour(0xFFB9A488));
    canvas.fillRect(QRectF(QPointF(74, 626), QPointF(82, 634)), colour(0xFFFBE3B0));
    canvas.save();
    canvas.setPen(Qt::NoPen);
    // Centred on the window, whose 8-unit square has its middle at (78, 630).
    canvas.setBrush(*s.windowGlow.build(faded, v.house));
    canvas.drawEllipse(QPointF(78, 630), 22, 22);
    canvas.restore();
}

void paintPsalmLandA(QPainter &canvas, PsalmShaders &s, const PsalmValues &v, const SceneFrame &frame,
                     const FadedColors &palette)
{
    const FadedColors *green = psalmFadedWhen(v.pastureFaded, palette);
    // The dry ridge is painted in full first, so the hill stays covered while the wet one over it
    // is still partly transparent. The house goes on after both far ridges, or they would cover
    // it.
    paintRidge(canvas, frame, s.far, s.farDry);
    paintRidge(canvas, frame, s.far, s.farWet, green, v.pasture);
    _paintHouse(canvas, s, v, palette);
    paintRidge(canvas, frame, s.mid, s.midDry);
    paintRidge(canvas, frame, s.mid, s.midWet, green, v.pasture);
    // Leaves the whole function, so anything that must show without water has to be painted before
    // this line.
    if (v.waters <= 0)
        return;
    const FadedColors *waters = psalmFadedWhen(v.watersFaded, palette);
    canvas.fillPath(SceneGeometry::path(kPond), *s.pond.build(waters, v.waters));
    // The sun's glint on the water.
    canvas.save();
    canvas.setPen(Qt::NoPen);
    // The glint's own alpha is dimmed further by the water's strength, so it does not show ahead
    // of the pond.
    canvas.setBrush(QColor::fromRgba(dim(fadedOr(waters, 0xD9FBE3C6), v.waters)));
    canvas.drawEllipse(QPointF(300, 727), 26, 3.2);
    canvas.restore();
}

// Ripples and reeds share the water's strength and draw nothing while it is zero. The far sheep
// stand on the middle hill, so they have to follow land A, which would otherwise paint over them.
void paintPsalmGlow(QPainter &canvas, const PsalmValues &v, const SceneFrame &frame, const FadedColors &palette)
{
    paintRipples(canvas, frame, v.waters);
    paintReeds(canvas, frame, psalmPondReeds(), psalmFadedWhen(v.watersFaded, palette), v.waters);
    paintFlock(canvas, frame, v.sheep, psalmFadedWhen(v.flockFaded, palette), true, v.flockTone);
}

void paintPsalmLandB(QPainter &canvas, PsalmShaders &s, const PsalmValues &v, const SceneFrame &frame,
                     const FadedColors &palette)
{
    paintRidge(canvas, frame, s.near, s.nearDry);
    paintRidge(canvas, frame, s.near, s.nearWet, psalmFadedWhen(v.pastureFaded, palette), v.pasture);
    if (v.pathProgress <= 0)
        return;
    const quint32 colour = fadedOr(psalmFadedWhen(v.pathFaded, palette), 0xD9E3D6B6);
    canvas.save();
    // The clip ends 1 unit below the lowest point so that the bottom edge is not shaved.
    // Intersecting keeps a clip already set on the canvas, and the restore below lifts this one
    // again.
    canvas.setClipRect(QRectF(QPointF(0, psalmPathClipTop(v.pathProgress)), QPointF(430, kPathBottom + 1)),
                       Qt::IntersectClip);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor::fromRgba(dim(colour, v.pathAlpha)));
    canvas.drawPolygon(QPolygonF(psalmPathPolygon()));
    canvas.restore();
}

void paintPsalmFront(QPainter &canvas, PsalmShaders &s, const PsalmValues &v, const SceneFrame &frame,
                     const FadedColors &palette)
{
    canvas.save();
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(*s.haze.build(nullptr, v.mist));
    // Spans x from -50 to 470, so the haze runs past both sides of the scene.
    canvas.drawEllipse(QPointF(210, 664), 260, 16);
    canvas.restore();
    // The near sheep come after the haze and stand in front of it; the far ones belong to the glow
    // layer.
    paintFlock(canvas, frame, v.sheep, psalmFadedWhen(v.flockFaded, palette), false, v.flockTone);
    // No palette and full opacity: the corner reeds do not depend on the scene's progress.
    paintReeds(canvas, frame, psalmCornerReeds(), nullptr, 1);
    paintWarmMotes(canvas, frame, v.motes);
}

} // namespace lectorio
