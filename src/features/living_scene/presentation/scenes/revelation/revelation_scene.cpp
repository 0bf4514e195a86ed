#include "features/living_scene/presentation/scenes/revelation/revelation_scene.h"

#include "features/living_scene/presentation/scenes/revelation/revelation_paint.h"

namespace lectorio {

namespace {

const RevelationValues &revelationValuesOf(const SceneValues &values)
{
    return static_cast<const RevelationValues &>(values);
}

} // namespace

RevelationScene::RevelationScene() : _faded(0.12) {}

std::shared_ptr<const SceneValues> RevelationScene::settled(const SceneInputs &inputs) const
{
    return RevelationTargets(inputs.state, inputs.showWord).toValues();
}

void RevelationScene::paintBack(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    _shaders.usePlain(frame.plain);
    const DesignUnits units(canvas, frame);
    paintRevelationBack(canvas, _shaders, revelationValuesOf(values), frame, _faded);
}

void RevelationScene::paintLandA(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintRevelationLandA(canvas, _shaders, revelationValuesOf(values), frame, _faded);
}

void RevelationScene::paintGlow(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintRevelationGlow(canvas, _shaders, revelationValuesOf(values), frame, _faded);
}

void RevelationScene::paintLandB(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintRevelationLandB(canvas, revelationValuesOf(values), _faded);
}

void RevelationScene::paintFront(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintRevelationFront(canvas, revelationValuesOf(values), frame, _faded);
}

} // namespace lectorio
