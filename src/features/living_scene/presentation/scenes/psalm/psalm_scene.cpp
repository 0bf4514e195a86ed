#include "features/living_scene/presentation/scenes/psalm/psalm_scene.h"

#include "features/living_scene/presentation/scenes/psalm/psalm_paint.h"

namespace lectorio {

namespace {

const PsalmValues &psalmValuesOf(const SceneValues &values)
{
    return static_cast<const PsalmValues &>(values);
}

} // namespace

PsalmScene::PsalmScene() : _faded(0.12) {}

std::shared_ptr<const SceneValues> PsalmScene::settled(const SceneInputs &inputs) const
{
    return PsalmTargets(inputs.state, inputs.showWord).toValues();
}

void PsalmScene::paintBack(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    _shaders.usePlain(frame.plain);
    const DesignUnits units(canvas, frame);
    paintPsalmBack(canvas, _shaders, psalmValuesOf(values), frame, _faded);
}

void PsalmScene::paintLandA(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintPsalmLandA(canvas, _shaders, psalmValuesOf(values), frame, _faded);
}

void PsalmScene::paintGlow(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintPsalmGlow(canvas, psalmValuesOf(values), frame, _faded);
}

void PsalmScene::paintLandB(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintPsalmLandB(canvas, _shaders, psalmValuesOf(values), frame, _faded);
}

void PsalmScene::paintFront(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintPsalmFront(canvas, _shaders, psalmValuesOf(values), frame, _faded);
}

} // namespace lectorio
