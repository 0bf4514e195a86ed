#include "features/living_scene/presentation/scenes/region/region_scene.h"

#include "features/living_scene/presentation/scenes/scene_painters.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kMissedSaturation = 0.12;

const RegionValues &regionValuesOf(const SceneValues &values)
{
    return static_cast<const RegionValues &>(values);
}

} // namespace

RegionScene::RegionScene(const SceneSpec &spec) : _palette(regionPalette(spec.region)), _faded(kMissedSaturation) {}

RegionShaders &RegionScene::shaders()
{
    if (!_shaders)
        _shaders.emplace(_palette);
    return *_shaders;
}

std::shared_ptr<const SceneValues> RegionScene::settled(const SceneInputs &inputs) const
{
    return RegionTargets(inputs.state).toValues();
}

void RegionScene::paintBack(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    paintStillBack(canvas, values, frame);
    paintMovingBack(canvas, values, frame);
}

void RegionScene::paintStillBack(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const RegionValues &v = regionValuesOf(values);
    RegionShaders &s = shaders();
    s.usePlain(frame.plain);
    const DesignUnits units(canvas, frame);
    paintSky(canvas, frame, s.sky());
    paintWarmGlow(canvas, frame, s.warm(), v.glowFaded ? &_faded : nullptr, v.glow);
}

void RegionScene::paintMovingBack(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const RegionValues &v = regionValuesOf(values);
    RegionShaders &s = shaders();
    const DesignUnits units(canvas, frame);
    paintRays(canvas, frame, s.rays, v.raysFaded ? &_faded : nullptr, v.rays, _palette.sunX);
    paintSun(canvas, frame, s.disc, v.sunFaded ? &_faded : nullptr, s.halo, v.sun, v.sunOffset,
             {_palette.sunX, _palette.haloRadius, _palette.withDisc});
}

bool RegionScene::paintStillPart(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    if (layer != SceneLayer::back)
        return false;
    paintStillBack(canvas, values, frame);
    return true;
}

void RegionScene::paintMovingPart(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    if (layer == SceneLayer::back)
        paintMovingBack(canvas, values, frame);
    else
        paintLayer(layer, canvas, values, frame);
}

void RegionScene::paintLandA(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const RegionValues &v = regionValuesOf(values);
    RegionShaders &s = shaders();
    const DesignUnits units(canvas, frame);
    paintRidge(canvas, frame, s.far, s.farDry);
    paintRidge(canvas, frame, s.far, s.farWet, v.farFaded ? &_faded : nullptr, v.farLand);
    paintHaze(canvas, frame, s.haze);
    paintRidge(canvas, frame, s.mid, s.midDry);
    paintRidge(canvas, frame, s.mid, s.midWet, v.midFaded ? &_faded : nullptr, v.midLand);
}

void RegionScene::paintGlow(QPainter &, const SceneValues &, const SceneFrame &) {}

void RegionScene::paintLandB(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const RegionValues &v = regionValuesOf(values);
    RegionShaders &s = shaders();
    const DesignUnits units(canvas, frame);
    paintRidge(canvas, frame, s.near, s.nearDry);
    paintRidge(canvas, frame, s.near, s.nearWet, v.nearFaded ? &_faded : nullptr, v.nearLand);
}

void RegionScene::paintFront(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const RegionValues &v = regionValuesOf(values);
    RegionShaders &s = shaders();
    const DesignUnits units(canvas, frame);
    paintMistBands(canvas, frame, s.mist, v.mist);
    if (v.motes > 0) {
        // Without a strength the motes would still show, white.
        canvas.save();
        canvas.setOpacity(canvas.opacity() * std::min(1.0, v.motes));
        paintMotes(canvas, frame, v.motes);
        canvas.restore();
    }
    paintBirds(canvas, frame, v.birdsFaded ? &_faded : nullptr, v.birds);
}

std::optional<QRectF> RegionScene::movedArea(SceneLayer layer, double before, double after, const SceneFrame &frame)
{
    const RegionFields earlier = regionValuesOf(*valuesAt(before));
    const RegionFields v = regionValuesOf(*valuesAt(after));
    if (earlier != v)
        return std::nullopt;
    SceneFrame then = frame;
    then.time = before;
    QRectF area;
    for (const SceneFrame &at : {then, frame}) {
        if (layer == SceneLayer::back) {
            if (v.rays > 0)
                area |= raysReach(at, _palette.sunX);
            area |= sunReach(at, v.sunOffset, {_palette.sunX, _palette.haloRadius, _palette.withDisc});
        } else if (layer == SceneLayer::front) {
            area |= mistBandsReach(at);
            if (v.motes > 0)
                area |= motesReach(at, v.motes);
            if (v.birds > 0)
                area |= birdsReach(at);
        }
    }
    return area;
}

} // namespace lectorio
