#pragma once

#include "shared/state/nav_slot_option.h"
#include "shared/widgets/navigation/nav_icon.h"

#include <QFont>

namespace lectorio {

// A slot option's glyph, size × size centred in `box`: its SVG at
// size × svgScale when it has one, else its named icon; tinted.
inline void paintNavSlotGlyph(QPainter &painter, const QRectF &box, const NavSlotOption &option, const QColor &colour,
                              double size)
{
    paintIcon(painter, box, option.icon, option.svgAsset, colour, size, option.svgScale);
}

// One line of text centred in `box`; a line too wide starts at the left and
// fades out towards the right edge instead of wrapping.
void paintFadingLabel(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                      const QColor &colour);

} // namespace lectorio
