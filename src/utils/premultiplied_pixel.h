#pragma once

// Arithmetic on premultiplied ARGB pixels, for loops that compose pictures
// pixel by pixel.

#include <QRgb>

namespace lectorio {

// Each channel times a / 255, rounded, two channels at a time.
[[nodiscard]] inline QRgb byteMul(QRgb x, uint a)
{
    uint low = (x & 0xff00ffu) * a;
    low = ((low + ((low >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint high = ((x >> 8) & 0xff00ffu) * a;
    high = (high + ((high >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return high | low;
}

// A premultiplied colour laid over what is there: source over.
[[nodiscard]] inline QRgb sourceOver(QRgb premultiplied, QRgb below)
{
    return premultiplied + byteMul(below, 255 - qAlpha(premultiplied));
}

} // namespace lectorio
