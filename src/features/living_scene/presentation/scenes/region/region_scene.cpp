/*
 * Paints the region landscape one layer at a time, taking strengths and faded flags from
 * RegionValues and gradients from a single RegionShaders built on first use. The back can be drawn
 * whole or as a still part and a moving part, and both ways go through the same two helpers. For
 * partial repaints, movedArea bounds what drifts between two clock times once the values
 * themselves have stopped changing.
 */
#include "features/living_scene/presentation/scenes/region/region_scene.h"

#include "features/living_scene/presentation/scenes/scene_painters.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kMissedSaturation = 0.12;

// The cast is unchecked: the values handed in must really be RegionValues, the type settled
// returns.
const RegionValues &regionValuesOf(const SceneValues &values)
{
    return static_cast<const RegionValues &>(values);
}

} // namespace

// The palette is held by reference and must outlive the scene; the shaders take their own copy of
// it later.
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

void RegionScene::paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame)
{
    switch (layer) {
    case SceneLayer::back:
        paintStillBack(canvas, values, frame);
        return paintMovingBack(canvas, values, frame);
    case SceneLayer::landA:
        return paintLandA(canvas, values, frame);
    case SceneLayer::glow:
        return;
    case SceneLayer::landB:
        return paintLandB(canvas, values, frame);
    case SceneLayer::front:
        return paintFront(canvas, values, frame);
    }
}

void RegionScene::paintStillBack(QPainter &canvas, const Values &v, const SceneFrame &frame)
{
    RegionShaders &s = shaders();
    // Must come before sky() and warm(): both contain the page colour and would otherwise still
    // show the previous one.
    s.usePlain(frame.plain);
    paintSky(canvas, frame, s.sky());
    paintWarmGlow(canvas, frame, s.warm(), v.glowFaded ? &_faded : nullptr, v.glow);
}

void RegionScene::paintMovingBack(QPainter &canvas, const Values &v, const SceneFrame &frame)
{
    RegionShaders &s = shaders();
    paintRays(canvas, frame, s.rays, v.raysFaded ? &_faded : nullptr, v.rays, _palette.sunX);
    paintSun(canvas, frame, s.disc, v.sunFaded ? &_faded : nullptr, s.halo, v.sun, v.sunOffset,
             {_palette.sunX, _palette.haloRadius, _palette.withDisc});
}

// False means nothing was drawn: outside the back there is no still part, and paintMovingPart
// hands the whole layer to paintLayer.
bool RegionScene::paintStillPart(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    if (layer != SceneLayer::back)
        return false;
    const DesignUnits units(canvas, frame);
    paintStillBack(canvas, regionValuesOf(values), frame);
    return true;
}

void RegionScene::paintMovingPart(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    if (layer != SceneLayer::back)
        return paintLayer(layer, canvas, values, frame);
    const DesignUnits units(canvas, frame);
    paintMovingBack(canvas, regionValuesOf(values), frame);
}

// A ridge is laid down dry, then its wet colours go over it at the land's strength, for example
// 0.38 after a missed beat. The haze comes between the two ridges, so it veils the far one and not
// the mid one.
void RegionScene::paintLandA(QPainter &canvas, const Values &v, const SceneFrame &frame)
{
    RegionShaders &s = shaders();
    paintRidge(canvas, frame, s.far, s.farDry);
    paintRidge(canvas, frame, s.far, s.farWet, v.farFaded ? &_faded : nullptr, v.farLand);
    paintHaze(canvas, frame, s.haze);
    paintRidge(canvas, frame, s.mid, s.midDry);
    paintRidge(canvas, frame, s.mid, s.midWet, v.midFaded ? &_faded : nullptr, v.midLand);
}

void RegionScene::paintLandB(QPainter &canvas, const Values &v, const SceneFrame &frame)
{
    RegionShaders &s = shaders();
    paintRidge(canvas, frame, s.near, s.nearDry);
    paintRidge(canvas, frame, s.near, s.nearWet, v.nearFaded ? &_faded : nullptr, v.nearLand);
}

void RegionScene::paintFront(QPainter &canvas, const Values &v, const SceneFrame &frame)
{
    RegionShaders &s = shaders();
    paintMistBands(canvas, frame, s.mist, v.mist);
    if (v.motes > 0) {
        // Without a strength the motes would still show, white.
        canvas.save();
        // Multiplying keeps an opacity already set on the canvas: 0.8 with motes at 0.5 gives 0.4.
        // The restore keeps the birds from being dimmed too.
        canvas.setOpacity(canvas.opacity() * std::min(1.0, v.motes));
        paintMotes(canvas, frame, v.motes);
        canvas.restore();
    }
    paintBirds(canvas, frame, v.birdsFaded ? &_faded : nullptr, v.birds);
}

std::optional<QRectF> RegionScene::movedArea(SceneLayer layer, double before, double after, const SceneFrame &frame)
{
    // Copies the plain fields out, so the comparison doesn't depend on the first result staying
    // alive through the second valuesAt call.
    const RegionFields earlier = regionValuesOf(*valuesAt(before));
    const RegionFields v = regionValuesOf(*valuesAt(after));
    if (earlier != v)
        return std::nullopt;
    SceneFrame then = frame;
    then.time = before;
    QRectF area;
    // Both times count: the old place has to be cleared and the new one drawn. The land layers add
    // nothing and give an empty rectangle, which is not the same answer as nullopt.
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
