/*
 * Reads stored colour text into opaque ARGB values and scales their alpha for drawing. A palette
 * entry keeps its colour as text and goes through the same parser as text from outside, so both
 * share the amber fallback.
 */
#include "features/reader_core/application/reader_marks/mark_colors.h"

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr VerseRgba kOpaque = 0xFF000000u;
// The same value as the palette's first entry; the two must change together, or the fallback no
// longer matches a colour on offer.
constexpr VerseRgba kAmber = kOpaque | 0xE0951Fu;

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

VerseRgba MarkColor::color() const { return markColorFromHex(hex); }

const QList<MarkColor> &markColorPalette()
{
    static const QList<MarkColor> palette{
        {QStringLiteral("amber"), QStringLiteral("Amber"), QStringLiteral("#E0951F")},
        {QStringLiteral("rose"), QStringLiteral("Rose"), QStringLiteral("#D9503F")},
        {QStringLiteral("violet"), QStringLiteral("Violet"), QStringLiteral("#7C5BD4")},
        {QStringLiteral("teal"), QStringLiteral("Teal"), QStringLiteral("#0E9490")},
        {QStringLiteral("olive"), QStringLiteral("Olive"), QStringLiteral("#5C8A2B")},
        {QStringLiteral("indigo"), QStringLiteral("Indigo"), QStringLiteral("#4A6FA5")},
    };
    return palette;
}

VerseRgba markColorFromHex(QStringView text)
{
    // Colours come in by sync: only plain digits count, never a sign or a prefix.
    if (text.startsWith(QLatin1Char('#')))
        text = text.mid(1);
    if (text.size() != 6)
        return kAmber;
    VerseRgba rgb = 0;
    for (QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return kAmber;
        // Six digits of four bits fill the low 24 bits, which leaves the alpha byte free for
        // kOpaque.
        rgb = (rgb << 4) | VerseRgba(digit);
    }
    return kOpaque | rgb;
}

double markWashOpacity(bool dark) { return dark ? 0.38 : 0.24; }

VerseRgba markColorAt(VerseRgba color, double opacity)
{
    // Scales the alpha the colour already has: 0xFF at 0.38 gives 96.9, rounded to 97, and 0x80 at
    // 0.5 gives 64.
    const double alpha = double(color >> 24) / 255.0 * std::clamp(opacity, 0.0, 1.0);
    const auto a = VerseRgba(std::lround(alpha * 255.0));
    return (a << 24) | (color & 0x00FFFFFFu);
}

} // namespace lectorio
