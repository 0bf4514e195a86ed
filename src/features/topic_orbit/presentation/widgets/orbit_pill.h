#pragma once

// One node of an orbit map: a labelled pill, or a dot when it is drawn too
// small to read, with the rectangle a tap on it hits.

#include "features/topic_orbit/domain/orbit_graph.h"

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

namespace lectorio {

class OrbitLabelCache;
struct OrbitLabel;
struct OrbitProjection;

struct OrbitHit {
    OrbitNode node;
    QRectF rect; // in view coordinates
    double depth = 0.0;
};

// Below this scale a node is a dot: its title would be under 5 px.
inline constexpr double orbitDotScale = 5.0 / 12.0;

// The pill of a label at scale 1, without the tap margin.
[[nodiscard]] QSizeF orbitPillSize(const OrbitLabel &label);

// Draws the node at its projection; none, and nothing drawn, when the labels
// hold no entry for it. `emphasis` 1 is in the focus set, 0.3 outside it.
std::optional<OrbitHit> paintOrbitPill(QPainter &canvas, const OrbitProjection &projection, const QColor &background,
                                       const OrbitLabelCache &labels, const OrbitNode &node, double emphasis,
                                       double fog, double scale, bool isFocus);

} // namespace lectorio
