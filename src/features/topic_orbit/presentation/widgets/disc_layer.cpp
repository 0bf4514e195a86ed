/*
 * Draws discs by writing pixels directly. Both public functions pass two callbacks to walkDisc,
 * which clips the disc to the image and decides for each row which pixels form the solid run and
 * which belong to the rim. One callback handles a whole run, the other a single pixel with its
 * coverage. Within one call no pixel is visited twice, so a translucent disc does not darken
 * itself.
 */
#include "features/topic_orbit/presentation/widgets/disc_layer.h"

#include "utils/premultiplied_pixel.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// The colour over what is there, by coverage in 0–256.
QRgb blendOver(QRgb colour, QRgb below, int cover)
{
    // The scale ends at 256, not 255, so that the shift by 8 is exact: full cover gives the colour
    // itself, and 255 over 255 stays 255 at every cover.
    const int keep = 256 - cover;
    const auto channel = [&](int shift) {
        return ((((colour >> shift) & 0xFF) * cover + ((below >> shift) & 0xFF) * keep) >> 8) & 0xFF;
    };
    return QRgb(channel(24) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0));
}

// Walks the disc row by row: `inside(row, first, last)` for the run of whole
// pixels within it, `rim(pixel, cover)` for each rim pixel it touches.
template <typename Inside, typename Rim>
void walkDisc(QImage &image, QPointF centre, double radius, Inside inside, Rim rim)
{
    // Written as a negation so that a NaN radius is turned away too.
    if (!(radius > 0) || image.isNull())
        return;
    const double cx = centre.x();
    const double cy = centre.y();
    const int top = std::max(0, int(std::floor(cy - radius - 1)));
    const int bottom = std::min(image.height() - 1, int(std::ceil(cy + radius + 1)));
    const double outer = radius + 0.5;
    // Pixels between inner and outer get their coverage worked out one by one. A disc with a
    // radius of 0.75 or less has no solid run at all.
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
        // The last solid pixel must end at or before the edge, hence the -1. With cx 10 and
        // innerHalf 4.5 the run is pixels 6 to 13, spanning 6.0 to 14.0. Rows without an inside
        // get a start past the right end, so the run is never entered.
        const int solidRight = innerHalf >= 0 ? int(std::floor(cx + innerHalf)) - 1 : right;
        for (int x = left; x <= right; ++x) {
            if (x >= solidLeft && x <= solidRight) {
                const int end = std::min(solidRight, right);
                inside(row, x, end);
                // The loop's own increment then moves on to the first pixel after the run.
                x = end;
                continue;
            }
            const double dx = x + 0.5 - cx;
            // Coverage falls from 1 to 0 over one pixel across the edge: for radius 5, a pixel
            // centre 4.5 away gets 1, one 5 away gets 0.5 and one 5.5 away gets 0.
            const double cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
            if (cover > 0)
                rim(row[x], cover);
        }
    }
}

} // namespace

void fillDisc(QImage &image, QPointF centre, double radius, QRgb opaqueColour)
{
    walkDisc(
        image, centre, radius, [opaqueColour](QRgb *row, int first, int last) {
            std::fill(row + first, row + last + 1, opaqueColour);
        },
        [opaqueColour](QRgb &pixel, double cover) {
            pixel = cover >= 1 ? opaqueColour : blendOver(opaqueColour, pixel, int(cover * 256 + 0.5));
        });
}

void blendDisc(QImage &image, QPointF centre, double radius, QRgb colour, double alpha)
{
    // The alpha inside `colour` is ignored and replaced by `alpha`, clamped to 0–255. The result
    // is premultiplied once here to match the image's pixels.
    const QRgb whole = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour),
                                          std::clamp(int(std::lround(alpha * 255)), 0, 255)));
    walkDisc(
        image, centre, radius, [whole](QRgb *row, int first, int last) {
            for (int x = first; x <= last; ++x)
                row[x] = sourceOver(whole, row[x]);
        },
        [whole](QRgb &pixel, double cover) { pixel = sourceOver(byteMul(whole, uint(cover * 255 + 0.5)), pixel); });
}

} // namespace lectorio
