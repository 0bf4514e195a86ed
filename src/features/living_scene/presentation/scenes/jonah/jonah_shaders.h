#pragma once

// The storm's gradients, built once with the scene.

#include "features/living_scene/presentation/scenes/scene_gradients.h"

#include <QList>

namespace lectorio {

struct JonahShaders final {
    JonahShaders();
    // Both skies share the dark top; the horizon colour c4 runs on to the bottom.
    [[nodiscard]] static LinearSpec _sky(quint32 c1, quint32 c2, quint32 c3, quint32 c4);

    const LinearSpec stormSky;
    const LinearSpec calmSky;
    const QList<RadialSpec> clouds; // one per cloud, in table order
    const QList<LinearSpec> bands;  // one per wave band, far to near
    const RadialSpec lanternGlow;   // in the ship's own coordinates
    const RadialSpec moonHalo;
};

} // namespace lectorio
