#include "features/living_scene/presentation/scenes/jonah/jonah_scene.h"

#include "features/living_scene/presentation/scenes/jonah/jonah_paint.h"

namespace lectorio {

namespace {

const JonahValues &jonahValuesOf(const SceneValues &values)
{
    return static_cast<const JonahValues &>(values);
}

} // namespace

std::shared_ptr<const SceneValues> JonahScene::settled(const SceneInputs &inputs) const
{
    return JonahTargets(inputs).toValues();
}

void JonahScene::paintBack(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintJonahBack(canvas, _shaders, jonahValuesOf(values), frame);
}

void JonahScene::paintGlow(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintJonahSea(canvas, _shaders, jonahValuesOf(values), frame);
}

void JonahScene::paintFront(QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    const DesignUnits units(canvas, frame);
    paintJonahWeather(canvas, jonahValuesOf(values), frame);
}

} // namespace lectorio
