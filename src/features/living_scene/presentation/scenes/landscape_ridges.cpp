/*
 * Holds three fixed ridge shapes and recolours them for other lands. Each shape is built on first
 * use and shared by reference from then on, so different colours go into a changed copy, and the
 * gradient is made from whichever pair, dry or wet, the caller picks.
 */
#include "features/living_scene/presentation/scenes/landscape_ridges.h"

namespace lectorio {

Ridge Ridge::recolored(QList<quint32> newDry, QList<quint32> newWet) const
{
    Ridge copy = *this;
    copy.dry = std::move(newDry);
    copy.wet = std::move(newWet);
    return copy;
}

const Ridge &farRidge()
{
    // These numbers restate the path: leftY 636 is its starting point and rightY 618 the end of
    // its last curve, so they have to change together.
    static const Ridge ridge{
        QStringLiteral("M0,636 C48,620 96,610 150,616 C186,620 200,628 222,626 C262,622 296,602 342,600 "
                       "C382,598 410,610 430,618 L430,932 L0,932 Z"),
        600,
        720,
        {0xFFE7DABF, 0xFFDACAA9},
        {0xFFDFE2CA, 0xFFCDD4B4},
        636,
        618};
    return ridge;
}

const Ridge &midRidge()
{
    static const Ridge ridge{
        QStringLiteral("M0,700 C40,688 92,678 140,684 C170,688 190,694 215,693 C242,692 262,684 300,676 "
                       "C346,667 392,676 430,686 L430,932 L0,932 Z"),
        676,
        800,
        {0xFFDDC9A4, 0xFFCDB68E},
        {0xFFC4CFA4, 0xFFAEBD8D},
        700,
        686};
    return ridge;
}

const Ridge &nearRidge()
{
    static const Ridge ridge{
        QStringLiteral("M0,782 C52,766 110,760 168,770 C196,775 228,776 258,769 C312,757 372,760 430,774 "
                       "L430,932 L0,932 Z"),
        758,
        932,
        {0xFFD3BD93, 0xFFBBA377},
        {0xFFAEBE8B, 0xFF8FA270},
        782,
        774};
    return ridge;
}

Ridge landRidge(const Ridge &shape, const QList<quint32> &land)
{
    // The given land colours serve as the wet palette as they are, and the dry one is derived from
    // them.
    const FadedColors dryness(0.45);
    return shape.recolored(dryness.all(land), land);
}

LinearSpec _ridge(const Ridge &ridge, const QList<quint32> &pair)
{
    return LinearSpec::vertical(pair, {0, 1}, ridge.top, ridge.bottom);
}

} // namespace lectorio
