/*
 * Collects line coverage in a byte buffer and colours it at the end. line() moves a line into
 * device pixels, clips it along its longer axis and splits its opacity between the two nearest
 * pixels at each step, while _plot drops what falls outside and keeps the maximum. image() then
 * turns the bytes into pixels and leaves the buffer as it is, so more lines can follow.
 */
#include "features/topic_orbit/presentation/widgets/max_coverage_layer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace lectorio {

MaxCoverageLayer::MaxCoverageLayer(QRect box, double devicePixelRatio, const QColor &colour)
    : _origin(QPointF(box.topLeft()) * devicePixelRatio), _ratio(devicePixelRatio), _colour(colour.rgb())
{
    const QSize pixels = (QSizeF(box.size()) * devicePixelRatio).toSize();
    _width = std::max(pixels.width(), 0);
    _height = std::max(pixels.height(), 0);
    _coverage.assign(size_t(_width) * size_t(_height), 0);
}

void MaxCoverageLayer::line(QLineF line, double opacity)
{
    // Device pixels, with pixel centres on whole numbers.
    double x0 = line.x1() * _ratio - _origin.x() - 0.5;
    double y0 = line.y1() * _ratio - _origin.y() - 0.5;
    double x1 = line.x2() * _ratio - _origin.x() - 0.5;
    double y1 = line.y2() * _ratio - _origin.y() - 0.5;
    // NaN or infinite coordinates must stop here, as they could not be converted to integers
    // below.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // Steep lines swap their axes so that the loop steps along the longer one and leaves no gaps;
    // the plot calls swap them back.
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double limit = steep ? _height : _width;
    // Rounded without library calls: both ends are clamped to the layer first.
    const int first = int(std::max(x0, -0.5) + 0.5);
    // In a layer 10 pixels wide, an end at 14.2 is cut to 9 and a start at -3 is raised to pixel
    // 0. A line wholly outside ends up with first above last.
    const int last = int(std::min(x1, limit - 1.0) + 0.5);
    if (first > last)
        return;
    // A line shrunk to a point has no slope, and dividing by its length would fail.
    const double gradient = x1 - x0 > 1e-9 ? (y1 - y0) / (x1 - x0) : 0.0;
    const int strength = int(std::clamp(opacity, 0.0, 1.0) * 255 + 0.5);
    // The minor coordinate in 16.16 fixed point: whole-number steps only.
    constexpr double kOne = 65536.0;
    // The minor coordinate is taken at the first drawn pixel, not at the line's own start, which
    // may have been clipped or rounded away.
    const double start = y0 + gradient * (first - x0);
    if (std::abs(start) > 30000.0 || std::abs(gradient) > 2.0)
        return;
    std::int64_t y = std::int64_t(std::floor(start * kOne + 0.5));
    const std::int64_t step = std::int64_t(gradient * kOne);
    for (int x = first; x <= last; ++x, y += step) {
        // The shift rounds down for negative values too: -0.5 gives row -1, which _plot drops,
        // while row 0 still gets its half.
        const int row = int(y >> 16);
        // At y = 2.25 and full strength, row 3 gets 64 and row 2 the other 191, so the two add up
        // to the strength exactly.
        const int lower = int(((y >> 8) & 0xFF) * strength + 127) / 255;
        const int upper = strength - lower;
        if (steep) {
            _plot(row, x, upper);
            _plot(row + 1, x, lower);
        } else {
            _plot(x, row, upper);
            _plot(x, row + 1, lower);
        }
    }
}

QImage MaxCoverageLayer::image() const
{
    QImage image(_width, _height, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(_ratio);
    // There are just 256 possible coverages, so each shade is premultiplied once and looked up per
    // pixel.
    std::array<QRgb, 256> shades{};
    for (int a = 0; a < 256; ++a)
        shades[size_t(a)] = qPremultiply(qRgba(qRed(_colour), qGreen(_colour), qBlue(_colour), a));
    for (int y = 0; y < _height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        const std::uint8_t *cover = _coverage.data() + size_t(y) * size_t(_width);
        for (int x = 0; x < _width; ++x)
            row[x] = shades[cover[x]];
    }
    return image;
}

} // namespace lectorio
