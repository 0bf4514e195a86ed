/*
 * Holds the colour sets of a card in one constant table, finds a set by id and derives the
 * translucent wordmark colour from its accent. The table is built once and outlives its callers,
 * so the returned references can be kept.
 */
#include "features/share_card/application/share_card_palette.h"

#include <cmath>

namespace lectorio {

quint32 ShareCardSwatch::wordmark() const
{
    // 0.72 × 255 is 183.6, rounded to 184 (0xB8). The unsigned type keeps the shift into the top
    // byte free of a sign.
    const auto alpha = quint32(std::lround(0.72 * 255));
    // The mask removes the accent's own alpha before the new one goes in; otherwise the opaque
    // 0xFF would win. Navy's 0xFFE7B84B becomes 0xB8E7B84B.
    return (alpha << 24) | (accent & 0x00FFFFFFu);
}

const QList<ShareCardSwatch> &shareCardSwatches()
{
    // The three colours follow the field order background, ink, accent; swapping two would still
    // compile.
    static const QList<ShareCardSwatch> swatches{
        {QStringLiteral("navy"), QStringLiteral("Navy"), 0xFF0E1B33, 0xFFE9EEF8, 0xFFE7B84B},
        {QStringLiteral("vellum"), QStringLiteral("Vellum"), 0xFFF4EFE3, 0xFF2A2620, 0xFF8A6A2F},
        {QStringLiteral("ink"), QStringLiteral("Ink"), 0xFF121010, 0xFFF0EBE0, 0xFFC8A44B},
        {QStringLiteral("bone"), QStringLiteral("Bone"), 0xFFFBFAF7, 0xFF14161A, 0xFF6B7280},
        {QStringLiteral("oxblood"), QStringLiteral("Oxblood"), 0xFF4A1220, 0xFFF6E7E7, 0xFFD9A05B},
        {QStringLiteral("cobalt"), QStringLiteral("Cobalt"), 0xFF2C4BA0, 0xFFEEF2FF, 0xFFD7E1FF},
        {QStringLiteral("moss"), QStringLiteral("Moss"), 0xFF1E3123, 0xFFE7F0E4, 0xFF9CC08A},
        {QStringLiteral("sage"), QStringLiteral("Sage"), 0xFFDDE5DA, 0xFF222C22, 0xFF4C6B4F},
        {QStringLiteral("plum"), QStringLiteral("Plum"), 0xFF3B2249, 0xFFF1E7F5, 0xFFC9A6D6},
        {QStringLiteral("sand"), QStringLiteral("Sand"), 0xFFE3D2B4, 0xFF2E2617, 0xFF7A5A22},
        {QStringLiteral("slate"), QStringLiteral("Slate"), 0xFF2A3138, 0xFFE8ECF1, 0xFF9FB3C4},
        {QStringLiteral("blossom"), QStringLiteral("Blossom"), 0xFFF6DCE3, 0xFF45222C, 0xFFA8536A},
    };
    return swatches;
}

const ShareCardSwatch &shareCardSwatch(const QString &id)
{
    // Ids match exactly, including case; an unknown one falls through to the first row, so navy
    // must stay there.
    for (const ShareCardSwatch &swatch : shareCardSwatches())
        if (swatch.id == id)
            return swatch;
    return shareCardSwatches().front();
}

} // namespace lectorio
