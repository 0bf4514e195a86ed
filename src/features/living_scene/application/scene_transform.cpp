/*
 * Computes one uniform scale and an offset in fit, then works back from them to find how much
 * canvas, in design units, lies outside the design area.
 */
#include "features/living_scene/application/scene_transform.h"

#include <QHashFunctions>

#include <algorithm>

namespace lectorio {

namespace {

// The lowest 332 design units (y 600 to 932) stay within this share of the canvas height.
constexpr double kLandHeightShare = 0.36;
constexpr double kLandDesignHeight = 332;

} // namespace

SceneTransform SceneTransform::fit(QSizeF size, double bottomBleed)
{
    const double width = size.width();
    const double height = size.height();
    // An empty canvas gets scale 1, which keeps the divisions by scale in the other methods away
    // from zero.
    if (width <= 0 || height <= 0)
        return {size, 1, 0, 0, bottomBleed};
    // On 1000 × 500 the width allows 2.33 but the land only 0.36 × 500 / 332 = 0.54, so 0.54 is
    // used and dx leaves about 383 on either side.
    const double scale = std::min(width / kSceneDesignWidth, kLandHeightShare * height / kLandDesignHeight);
    const double dx = (width - kSceneDesignWidth * scale) / 2;
    const double dy = height - kSceneDesignHeight * scale + bottomBleed * scale;
    return {size, scale, dx, dy, bottomBleed};
}

double SceneTransform::extendRight() const
{
    return (size.width() - dx - kSceneDesignWidth * scale) / scale;
}

// A positive bleed pushes design y 932 below the canvas edge and makes the difference negative,
// hence the floor at 0.
double SceneTransform::extendBottom() const
{
    return std::max(0.0, (size.height() - dy - kSceneDesignHeight * scale) / scale);
}

QRectF SceneTransform::designViewport() const
{
    return QRectF(QPointF(-dx / scale, -dy / scale),
                  QPointF(kSceneDesignWidth + extendRight(), kSceneDesignHeight + extendBottom()));
}

size_t qHash(const SceneTransform &transform, size_t seed)
{
    return qHashMulti(seed, transform.size.width(), transform.size.height(), transform.scale, transform.dx,
                      transform.dy, transform.bottomBleed);
}

} // namespace lectorio
