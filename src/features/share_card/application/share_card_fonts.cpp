/*
 * Supplies the card font table with its lookup, and picks text sizes from length bands. Both size
 * functions take the first band whose inclusive upper limit holds the length, so bands and steps
 * must be listed in ascending order.
 */
#include "features/share_card/application/share_card_fonts.h"

#include <algorithm>

namespace lectorio {

const QList<ShareCardFont> &shareCardFonts()
{
    static const QString sample = QStringLiteral("Aa");
    // Built once on first use and kept until exit, so references to its rows stay valid. The first
    // row is also the fallback for unknown families, so moving it changes the default.
    static const QList<ShareCardFont> fonts{
        {QStringLiteral("EB Garamond"), QStringLiteral("Garamond"), sample},
        {QStringLiteral("Inter"), QStringLiteral("Inter"), sample},
        {QStringLiteral("Lora"), QStringLiteral("Lora"), sample},
        {QStringLiteral("UnifrakturMaguntia"), QStringLiteral("1611"), sample},
    };
    return fonts;
}

const ShareCardFont &shareCardFont(const QString &family)
{
    for (const ShareCardFont &font : shareCardFonts())
        if (font.family == family)
            return font;
    return shareCardFonts().front();
}

bool isBlackletter(const QString &family) { return family.startsWith(QLatin1String("Unifraktur")); }

double shareCardBodySize(qsizetype length, double baseSize, double minSize)
{
    struct Band {
        qsizetype upTo;
        double factor;
        bool floored;
    };
    // With a base of 40, 100 units give 40 and 101 give 36. The unfloored bands may go below
    // minSize.
    static constexpr Band bands[] = {{39, 1.75, false},  {69, 1.3, false},  {100, 1.0, false},
                                     {180, 0.9, false},  {280, 0.78, false}, {420, 0.66, false},
                                     {560, 0.56, true},  {720, 0.48, true}};
    for (const Band &band : bands) {
        if (length <= band.upTo)
            return band.floored ? std::max(baseSize * band.factor, minSize) : baseSize * band.factor;
    }
    // Past 720 units: a base of 40 gives 16.8, or 18 when minSize is 18.
    return std::max(baseSize * 0.42, minSize);
}

double shareCardSizeByLength(qsizetype length, std::span<const ShareCardSizeStep> steps, double longer)
{
    // An empty table goes straight to `longer`.
    for (const ShareCardSizeStep &step : steps)
        if (length <= step.upTo)
            return step.size;
    return longer;
}

} // namespace lectorio
