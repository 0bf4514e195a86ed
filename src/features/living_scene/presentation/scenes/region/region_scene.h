#pragma once

// The generic landscape of a book's region: a sky blended into the page, a
// rising sun, three ridges coming into colour, haze, mist, motes, birds and rays.

#include "features/living_scene/application/scene_description.h"
#include "features/living_scene/presentation/scenes/region/region_shaders.h"
#include "features/living_scene/presentation/scenes/region/region_timeline.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <optional>

namespace lectorio {

class RegionScene final : public TimelineScene<RegionTimeline> {
public:
    explicit RegionScene(const SceneSpec &spec);

    [[nodiscard]] std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const override;

    // There is no glow layer.
    void paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame) override;
    // Once every value has settled only the sun, the rays, the mist, the motes and the birds move.
    [[nodiscard]] std::optional<QRectF> movedArea(SceneLayer layer, double before, double after,
                                                  const SceneFrame &frame) override;
    // The back's sky and warm glow stand still under its rays and sun.
    bool paintStillPart(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame) override;
    void paintMovingPart(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame) override;

    [[nodiscard]] const RegionPalette &palette() const { return _palette; }
    [[nodiscard]] RegionShaders &shaders();

private:
    void paintStillBack(QPainter &canvas, const Values &values, const SceneFrame &frame);
    void paintMovingBack(QPainter &canvas, const Values &values, const SceneFrame &frame);
    void paintLandA(QPainter &canvas, const Values &values, const SceneFrame &frame);
    void paintLandB(QPainter &canvas, const Values &values, const SceneFrame &frame);
    void paintFront(QPainter &canvas, const Values &values, const SceneFrame &frame);

    const RegionPalette &_palette;
    FadedColors _faded; // missed beats are drawn through it
    std::optional<RegionShaders> _shaders;
};

} // namespace lectorio
