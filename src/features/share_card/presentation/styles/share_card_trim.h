#pragma once

// The small text styles of the cards: trim lines in the interface typeface,
// and the card font at a size.

#include "features/share_card/presentation/styles/share_card_text_block.h"

#include <QColor>
#include <QFont>

namespace lectorio {

// A swatch colour (ARGB) at a further opacity.
[[nodiscard]] QColor shareCardColour(quint32 argb, double alpha = 1.0);
// The trim style: the interface typeface at that size, weight and letter spacing, line height 1.2.
[[nodiscard]] ShareCardTextStyle shareCardTrim(const QColor &colour, double size, double tracking = 2.6,
                                               int weight = 600);
// The configuration's card font (resolved, so a foreign id reads EB Garamond).
[[nodiscard]] QFont shareCardTextFont(const QString &fontId, double size, int weight = 400, bool italic = false);

} // namespace lectorio
