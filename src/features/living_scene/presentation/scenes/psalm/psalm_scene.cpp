/*
 * Sends each layer to its painter with the shaders and faded palette that the scene owns. The back
 * layer is where the page colour reaches the shaders.
 */
#include "features/living_scene/presentation/scenes/psalm/psalm_scene.h"

#include "features/living_scene/presentation/scenes/psalm/psalm_paint.h"

namespace lectorio {

PsalmScene::PsalmScene() : _faded(0.12) {}

// Goes straight from the inputs to the target values, with no time involved.
std::shared_ptr<const SceneValues> PsalmScene::settled(const SceneInputs &inputs) const
{
    return PsalmTargets(inputs.state, inputs.showWord).toValues();
}

void PsalmScene::paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame)
{
    switch (layer) {
    case SceneLayer::back:
        // Has to precede the painting, which reads the sky gradient built from this colour.
        _shaders.usePlain(frame.plain);
        return paintPsalmBack(canvas, _shaders, values, frame, _faded);
    case SceneLayer::landA:
        return paintPsalmLandA(canvas, _shaders, values, frame, _faded);
    case SceneLayer::glow:
        return paintPsalmGlow(canvas, values, frame, _faded);
    case SceneLayer::landB:
        return paintPsalmLandB(canvas, _shaders, values, frame, _faded);
    case SceneLayer::front:
        return paintPsalmFront(canvas, _shaders, values, frame, _faded);
    }
}

} // namespace lectorio
