#include "features/topic_orbit/presentation/widgets/disc_layer.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// The colour over what is there, by coverage in 0–256.
QRgb blendOver(QRgb colour, QRgb below, int cover)
{
    const int keep = 256 - cover;
    const auto channel = [&](int shift) {
        return ((((colour >> shift) & 0xFF) * cover + ((below >> shift) & 0xFF) * keep) >> 8) & 0xFF;
    };
    return QRgb(channel(24) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0));
}

} // namespace

void fillDisc(QImage &image, QPointF centre, double radius, QRgb opaqueColour)
{
    if (!(radius > 0) || image.isNull())
        return;
    const double cx = centre.x();
    const double cy = centre.y();
    const int top = std::max(0, int(std::floor(cy - radius - 1)));
    const int bottom = std::min(image.height() - 1, int(std::ceil(cy + radius + 1)));
    const double outer = radius + 0.5;
    const double inner = std::max(radius - 0.75, 0.0);
    for (int y = top; y <= bottom; ++y) {
        const double dy = y + 0.5 - cy;
        if (std::abs(dy) >= outer)
            continue;
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double outerHalf = std::sqrt(outer * outer - dy * dy);
        const double innerHalf = std::abs(dy) < inner ? std::sqrt(inner * inner - dy * dy) : -1.0;
        const int left = std::max(0, int(std::floor(cx - outerHalf)));
        const int right = std::min(image.width() - 1, int(std::ceil(cx + outerHalf)));
        // Whole pixels of the inside: their every corner lies within the disc.
        const int solidLeft = innerHalf >= 0 ? int(std::ceil(cx - innerHalf)) : right + 1;
        const int solidRight = innerHalf >= 0 ? int(std::floor(cx + innerHalf)) - 1 : right;
        for (int x = left; x <= right; ++x) {
            if (x >= solidLeft && x <= solidRight) {
                const int end = std::min(solidRight, right);
                std::fill(row + x, row + end + 1, opaqueColour);
                x = end;
                continue;
            }
            const double dx = x + 0.5 - cx;
            const double cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
            if (cover <= 0)
                continue;
            row[x] = cover >= 1 ? opaqueColour : blendOver(opaqueColour, row[x], int(cover * 256 + 0.5));
        }
    }
}

} // namespace lectorio
