#include "features/living_scene/presentation/scenes/eden/eden_scene.h"

#include "features/living_scene/presentation/scenes/eden/eden_paint.h"
#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"

namespace lectorio {

namespace {

const EdenValues &edenValuesOf(const SceneValues &values)
{
    return static_cast<const EdenValues &>(values);
}

} // namespace

EdenScene::EdenScene() : _faded(0.12) {}

EdenShaders &EdenScene::shaders()
{
    if (!_shaders)
        _shaders.emplace();
    return *_shaders;
}

std::shared_ptr<const SceneValues> EdenScene::settled(const SceneInputs &inputs) const
{
    return EdenTargets(inputs.state, inputs.showWord)
        .toValues(edenFarPlants().size(), edenFlowers().size(), edenNearPlants().size());
}

void EdenScene::paintBack(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintEdenBack(canvas, *this, edenValuesOf(values), frame);
}

void EdenScene::paintLandA(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintEdenLandA(canvas, *this, edenValuesOf(values), frame);
}

void EdenScene::paintGlow(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintEdenLifeGlow(canvas, *this, edenValuesOf(values), frame);
}

void EdenScene::paintLandB(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintEdenLandB(canvas, *this, edenValuesOf(values), frame);
}

void EdenScene::paintFront(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintEdenFront(canvas, *this, edenValuesOf(values), frame);
}

} // namespace lectorio
