#include "features/living_scene/presentation/scenes/scene.h"

namespace lectorio {

void Scene::paintLayer(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame)
{
    switch (layer) {
    case SceneLayer::back:
        paintBack(canvas, values, frame);
        return;
    case SceneLayer::landA:
        paintLandA(canvas, values, frame);
        return;
    case SceneLayer::glow:
        paintGlow(canvas, values, frame);
        return;
    case SceneLayer::landB:
        paintLandB(canvas, values, frame);
        return;
    case SceneLayer::front:
        paintFront(canvas, values, frame);
        return;
    }
}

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
