/*
 * Supplies the defaults for a scene that does not split its layers: no still part, the whole layer
 * as moving, and no bound on what moved. A scene that paints a still part must also override the
 * moving part, or that content is painted twice.
 */
#include "features/living_scene/presentation/scenes/scene.h"

namespace lectorio {

bool Scene::paintStillPart(SceneLayer, QPainter &, const SceneValues &, const SceneFrame &) { return false; }

void Scene::paintMovingPart(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    paintLayer(layer, canvas, values, frame);
}

std::optional<QRectF> Scene::movedArea(SceneLayer, double, double, const SceneFrame &) { return std::nullopt; }

void paintSceneLayers(QPainter &canvas, Scene &scene, const SceneValues &values, const SceneFrame &frame)
{
    for (const SceneLayer layer : kSceneLayers)
        scene.paintLayer(layer, canvas, values, frame);
}

} // namespace lectorio
