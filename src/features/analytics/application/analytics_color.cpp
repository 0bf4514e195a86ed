/*
 * Turns colour texts into ARGB numbers, with one fallback for malformed input; the tint builds on
 * the plain colour and replaces its alpha.
 */
#include "features/analytics/application/analytics_color.h"

#include <algorithm>

namespace lectorio {

namespace {

// True for an empty text, so callers check the length as well.
bool isHexDigitText(QStringView digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

} // namespace

quint32 analyticsColorArgb(QStringView text)
{
    if (!text.startsWith(u'#') || (text.size() != 7 && text.size() != 9) || !isHexDigitText(text.mid(1)))
        return kAnalyticsFallbackArgb;
    const quint32 digits = text.mid(1).toUInt(nullptr, 16);
    return text.size() == 7 ? (0xFF000000u | digits) : digits;
}

quint32 analyticsTintArgb(QStringView text)
{
    const quint32 argb = analyticsColorArgb(text);
    // "#AARRGGBB" read after "0x33" keeps its own alpha in the four lowest bytes.
    if (text.size() == 9 && text.startsWith(u'#') && isHexDigitText(text.mid(1)))
        return argb;
    // "#112233" becomes 0x33112233; a malformed text becomes the fallback at this alpha,
    // 0x337D9BF0.
    return (argb & 0x00FFFFFFu) | 0x33000000u;
}

} // namespace lectorio
