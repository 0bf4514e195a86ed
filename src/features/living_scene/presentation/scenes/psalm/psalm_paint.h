#pragma once

// The pasture's layer painters, on a canvas already in design units: the
// evening sky and sun, the hills, house, pond and path, and in front the
// haze, the near sheep, the corner reeds and the warm motes.

#include "features/living_scene/presentation/scenes/psalm/psalm_shaders.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_values.h"

#include <QList>
#include <QPointF>

namespace lectorio {

// The path: up its right edge from the bottom, to the tip, down its left edge.
[[nodiscard]] const QList<QPointF> &psalmPathPolygon();
// The top of the clip that uncovers the path from the bottom edge as it unrolls.
[[nodiscard]] double psalmPathClipTop(double progress);

void paintPsalmBack(QPainter &canvas, PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame,
                    const FadedColors &palette);
void paintPsalmLandA(QPainter &canvas, PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame,
                     const FadedColors &palette);
void paintPsalmGlow(QPainter &canvas, const PsalmValues &values, const SceneFrame &frame, const FadedColors &palette);
void paintPsalmLandB(QPainter &canvas, PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame,
                     const FadedColors &palette);
void paintPsalmFront(QPainter &canvas, PsalmShaders &shaders, const PsalmValues &values, const SceneFrame &frame,
                     const FadedColors &palette);
void _paintHouse(QPainter &canvas, PsalmShaders &shaders, const PsalmValues &values, const FadedColors &palette);

} // namespace lectorio
