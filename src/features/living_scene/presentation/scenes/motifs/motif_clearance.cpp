/*
 * Works out the column of the canvas that content covers and moves a sky body sideways out of it.
 * Both steps work in design units, so the column is first taken back through the scene transform.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_clearance.h"

#include "features/living_scene/presentation/scenes/scene.h"

#include <cmath>

namespace lectorio {

namespace {

// How far each body's painting reaches from its anchor, per unit of s: the moon's halo, the star's glow, the
// rainbow's outer band.
double reachOf(MotifKind kind)
{
    switch (kind) {
    case MotifKind::moon:
        return 96;
    case MotifKind::star:
        return 70;
    case MotifKind::rainbow:
        return 254;
    default:
        return 0;
    }
}

} // namespace

bool isSkyBody(MotifKind kind)
{
    return kind == MotifKind::moon || kind == MotifKind::star || kind == MotifKind::rainbow || kind == MotifKind::stars;
}

QRectF clearColumnOf(const SceneFrame &frame)
{
    const SceneTransform &t = frame.transform;
    if (frame.clearColumn <= 0 || t.scale <= 0)
        return {};
    const QRectF viewport = t.designViewport();
    const double half = frame.clearColumn / 2 / t.scale;
    // Undoes the scale and the dx offset: a canvas 1000 wide at scale 1 and dx 285 has its middle
    // at design x 215, and a clear column of 200 then covers 115 to 315.
    const double centre = (t.size.width() / 2 - t.dx) / t.scale;
    return QRectF(QPointF(centre - half, viewport.top()), QPointF(centre + half, viewport.bottom()));
}

std::optional<Motif> keptClearOfColumn(const Motif &motif, const SceneFrame &frame)
{
    const QRectF column = clearColumnOf(frame);
    const double reach = reachOf(motif.kind) * motif.s;
    if (column.isEmpty() || reach <= 0)
        return motif;
    if (motif.x + reach <= column.left() || motif.x - reach >= column.right())
        return motif;
    // A body exactly on the centre line goes right.
    const bool right = motif.x >= column.center().x();
    Motif moved = motif;
    // The glow then just touches the column's edge: with the column ending at 315, a moon of s 0.5
    // at x 300 reaches 48 and moves to 363.
    moved.x = right ? column.right() + reach : column.left() - reach;
    const QRectF viewport = frame.transform.designViewport();
    if (moved.x - reach < viewport.left() || moved.x + reach > viewport.right())
        return std::nullopt;
    return moved;
}

} // namespace lectorio
