#pragma once

// Painting helpers for cards a list paints many of, at a few sizes.

#include "shared/widgets/effects/box_decoration.h"

namespace lectorio {

// The shadows of a box that is opaque and painted next: what the box will
// hide is left out, which spares most of the blending.
void paintBoxShadowsUnder(QPainter &painter, const QRectF &box, const CornerRadii &radii, const QList<BoxShadow> &shadows);

// The decoration without its shadows, drawn from one picture per look and size.
void paintBoxDecorationPicture(QPainter &painter, const QRectF &box, const BoxDecoration &decoration);

// Filters pictures only when the painter's transform puts them off the pixel
// grid (a lifted or pressed card): a picture drawn at whole pixels is then
// blitted instead of sampled, and looks the same.
void filterPicturesOffPixelGrid(QPainter &painter);

// Whether the fill hides everything under the box (what lies under its rounded corners aside).
[[nodiscard]] bool decorationCoversItsBox(const BoxDecoration &decoration);

} // namespace lectorio
