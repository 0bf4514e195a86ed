/*
 * Does colour arithmetic channel by channel: values are unpacked, changed, then clamped, rounded
 * and packed again. FadedColors puts a cache over saturate, so a colour asked for repeatedly is
 * computed once per object.
 */
#include "features/living_scene/application/scene_colors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lectorio {

namespace {

using Channels = std::array<double, 3>;

Channels channelsOf(quint32 color)
{
    return {((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0};
}

quint32 byteOf(double value)
{
    return quint32(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

quint32 colorOf(quint32 alpha, const Channels &c)
{
    return (alpha << 24) | (byteOf(c[0]) << 16) | (byteOf(c[1]) << 8) | byteOf(c[2]);
}

} // namespace

// A fraction of 1 leaves the colour as it is and 0 adds the whole difference; alpha is kept. Red
// 230 with plain red 16, `from` red 246 and fraction 0.5 gives 230 - 115 = 115.
quint32 shiftPlain(quint32 color, quint32 plain, double fraction, quint32 from)
{
    const Channels c = channelsOf(color);
    const Channels p = channelsOf(plain);
    const Channels f = channelsOf(from);
    Channels out{};
    for (int i = 0; i < 3; ++i)
        out[i] = c[i] + (p[i] - f[i]) * (1 - fraction);
    return colorOf(color >> 24, out);
}

// Each row's weights sum to 1, so greys stay grey; an amount of 1 changes nothing and 0 gives the
// same weighted brightness in all three channels.
quint32 saturate(quint32 color, double a)
{
    const auto [r, g, b] = channelsOf(color);
    const Channels out{(0.213 + 0.787 * a) * r + (0.715 - 0.715 * a) * g + (0.072 - 0.072 * a) * b,
                       (0.213 - 0.213 * a) * r + (0.715 + 0.285 * a) * g + (0.072 - 0.072 * a) * b,
                       (0.213 - 0.213 * a) * r + (0.715 - 0.715 * a) * g + (0.072 + 0.928 * a) * b};
    return colorOf(color >> 24, out);
}

quint32 dim(quint32 color, double factor)
{
    return withAlpha(color, (color >> 24) / 255.0 * factor);
}

quint32 withAlpha(quint32 color, double alpha)
{
    return (byteOf(alpha) << 24) | (color & 0xFFFFFF);
}

quint32 mixColor(quint32 a, quint32 b, double t)
{
    quint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double from = (a >> shift) & 0xFF;
        const double to = (b >> shift) & 0xFF;
        // The clamp matters when t leaves 0..1, where a value above 255 would spill into the next
        // channel.
        out |= quint32(std::clamp(std::lround(from + (to - from) * t), 0L, 255L)) << shift;
    }
    return out;
}

quint32 FadedColors::of(quint32 color) const
{
    const auto found = _cache.constFind(color);
    if (found != _cache.constEnd())
        return *found;
    const quint32 faded = saturate(color, _amount);
    _cache.insert(color, faded);
    return faded;
}

QList<quint32> FadedColors::all(const QList<quint32> &colors) const
{
    QList<quint32> out;
    out.reserve(colors.size());
    for (const quint32 color : colors)
        out.push_back(of(color));
    return out;
}

} // namespace lectorio
