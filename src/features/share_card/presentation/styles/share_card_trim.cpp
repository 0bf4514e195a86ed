/*
 * Makes the colours and fonts the card pieces are drawn with, on top of the shared font helpers.
 */
#include "features/share_card/presentation/styles/share_card_trim.h"

#include "features/share_card/application/share_card_fonts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/reading_font_style.h"

namespace lectorio {

QColor shareCardColour(quint32 argb, double alpha)
{
    QColor colour = QColor::fromRgba(argb);
    // Multiplies the colour's own opacity instead of replacing it: 0.5 at an alpha of 0.62 gives
    // 0.31.
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

ShareCardTextStyle shareCardTrim(const QColor &colour, double size, double tracking, int weight)
{
    return {kitFont(size, weight, tracking), colour, 1.2};
}

QFont shareCardTextFont(const QString &fontId, double size, int weight, bool italic)
{
    QFont font = kitFont(size, weight);
    font.setItalic(italic);
    // Size, weight and italic are set before the card font's family is applied to the font.
    return applyReadingFont(shareCardFont(fontId).family, font, weight);
}

} // namespace lectorio
