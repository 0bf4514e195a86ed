#pragma once

// The heavenly city's layer painters, on a canvas already in design units:
// the pale sky with its warm light and light shafts, the golden wall with its
// towers, gates and foundation stones, the ground, the river of life, and
// the trees, glints, sparkles and leaves of the living things.

#include "features/living_scene/presentation/scenes/revelation/revelation_shaders.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_values.h"

#include <QList>
#include <QPointF>

namespace lectorio {

// Down the left bank from the source under the great gate, then up the right bank.
[[nodiscard]] const QList<QPointF> &revelationRiverOutline();
// Later drawing is stretched downward from the river's source by that amount.
void _unrollRiver(QPainter &canvas, double amount);

void paintRevelationBack(QPainter &canvas, RevelationShaders &shaders, const RevelationValues &values,
                         const SceneFrame &frame, const FadedColors &palette);
void paintRevelationLandA(QPainter &canvas, RevelationShaders &shaders, const RevelationValues &values,
                          const SceneFrame &frame, const FadedColors &palette);
void paintRevelationGlow(QPainter &canvas, RevelationShaders &shaders, const RevelationValues &values,
                         const SceneFrame &frame, const FadedColors &palette);
void paintRevelationLandB(QPainter &canvas, const RevelationValues &values, const FadedColors &palette);
void paintRevelationFront(QPainter &canvas, const RevelationValues &values, const SceneFrame &frame,
                          const FadedColors &palette);

} // namespace lectorio
