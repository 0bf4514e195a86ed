#pragma once

// The one drawing context every motif painter is written against: the motif
// grows about its anchor with its entering value, every colour fades in with
// it and greys in the faded palette of a missed beat.

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_recipe.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace lectorio {

struct SceneFrame;

struct MotifBrush final {
    QPainter &canvas; // already in design units
    const SceneFrame &frame;
    const Motif &motif;
    double value = 1;                   // > 0 while painted; up to about 1.03 while arriving
    const FadedColors *faded = nullptr; // a missed beat's palette, or none
    bool dark = false;                  // the recipe's mood is night or storm

    // Saves the canvas and moves to the anchor, scaled by s × value (s alone without growth).
    void enter(bool grow = true) const;
    // Restores what enter saved.
    void leave() const;
    [[nodiscard]] double alpha() const;
    // The colour through the faded palette, its alpha × opacity × alpha(), clamped.
    [[nodiscard]] quint32 ink(quint32 color, double opacity = 1) const;
};

[[nodiscard]] QBrush fillInk(const MotifBrush &brush, quint32 color, double opacity = 1);

// The shapes the motif painters are drawn from, in motif units.
[[nodiscard]] QRectF motifBox(double left, double top, double right, double bottom);
[[nodiscard]] QPainterPath motifPolygon(std::initializer_list<QPointF> points);

} // namespace lectorio
