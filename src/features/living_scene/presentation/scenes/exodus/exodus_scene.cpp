#include "features/living_scene/presentation/scenes/exodus/exodus_scene.h"

#include "features/living_scene/presentation/scenes/exodus/exodus_paint.h"

namespace lectorio {

namespace {

const ExodusValues &exodusValuesOf(const SceneValues &values)
{
    return static_cast<const ExodusValues &>(values);
}

} // namespace

std::shared_ptr<const SceneValues> ExodusScene::settled(const SceneInputs &inputs) const
{
    return ExodusTargets(inputs.state, inputs.showWord).toValues();
}

void ExodusScene::paintBack(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintExodusBack(canvas, _shaders, exodusValuesOf(values), frame);
}

void ExodusScene::paintLandA(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintExodusLand(canvas, _shaders, exodusValuesOf(values), frame);
}

void ExodusScene::paintLandB(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintExodusWalls(canvas, _shaders, exodusValuesOf(values), frame);
}

void ExodusScene::paintFront(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintExodusFront(canvas, exodusValuesOf(values), frame);
}

} // namespace lectorio
