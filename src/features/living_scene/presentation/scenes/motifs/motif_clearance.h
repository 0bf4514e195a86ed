#pragma once

// The sky's bodies (moon, bright star, rainbow, stars) keep clear of the
// centred column a screen's content takes over its scene.

#include "features/living_scene/application/scene_recipe.h"

#include <QRectF>

#include <optional>

namespace lectorio {

struct SceneFrame;

[[nodiscard]] bool isSkyBody(MotifKind kind);
// The frame's clear column in design units; empty when the frame keeps none.
[[nodiscard]] QRectF clearColumnOf(const SceneFrame &frame);
// The body moved sideways until its glow keeps clear of the column, or none
// where the canvas leaves no room beside it; any other motif unchanged.
[[nodiscard]] std::optional<Motif> keptClearOfColumn(const Motif &motif, const SceneFrame &frame);

} // namespace lectorio
