/*
 * Sends each layer to its painter, lending all of them the one faded palette and those that need
 * gradients the one set of shaders. Moving values come from the timeline, while resting ones are
 * computed straight from the inputs.
 */
#include "features/living_scene/presentation/scenes/revelation/revelation_scene.h"

#include "features/living_scene/presentation/scenes/revelation/revelation_paint.h"

namespace lectorio {

RevelationScene::RevelationScene() : _faded(0.12) {}

std::shared_ptr<const SceneValues> RevelationScene::settled(const SceneInputs &inputs) const
{
    // Bypasses the timeline, so asking for resting values disturbs no running animation.
    return RevelationTargets(inputs.state, inputs.showWord).toValues();
}

void RevelationScene::paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values,
                                         const SceneFrame &frame)
{
    switch (layer) {
    case SceneLayer::back:
        // Must precede the back painter, the only one that reads the sky, which depends on this
        // colour.
        _shaders.usePlain(frame.plain);
        return paintRevelationBack(canvas, _shaders, values, frame, _faded);
    case SceneLayer::landA:
        return paintRevelationLandA(canvas, _shaders, values, frame, _faded);
    case SceneLayer::glow:
        return paintRevelationGlow(canvas, _shaders, values, frame, _faded);
    case SceneLayer::landB:
        return paintRevelationLandB(canvas, values, _faded);
    case SceneLayer::front:
        return paintRevelationFront(canvas, values, frame, _faded);
    }
}

} // namespace lectorio
