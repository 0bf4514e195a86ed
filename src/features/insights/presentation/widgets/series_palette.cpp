/*
 * Gives each series a colour and a dash pattern by its position, and cuts a path into dashes as
 * real geometry. Both tables have kSize entries and wrap alike, so a position keeps the same
 * pairing of colour and dashes.
 */
#include "features/insights/presentation/widgets/series_palette.h"

#include <algorithm>
#include <array>

namespace lectorio {

QColor SeriesPalette::colour(int position)
{
    static const std::array<QColor, kSize> colours{QColor(0xA3, 0x37, 0x16), QColor(0x2F, 0x86, 0xC9),
                                                   QColor(0x4A, 0x6E, 0x12), QColor(0xC8, 0x6F, 0xA8),
                                                   QColor(0x0E, 0x8F, 0x80), QColor(0xBE, 0x8A, 0x22),
                                                   QColor(0x7A, 0x4B, 0xB0)};
    // The second modulo keeps negative positions in range: -1 gives -1, then 6, so the last
    // colour; 7 wraps to 0.
    return colours[size_t(((position % kSize) + kSize) % kSize)];
}

const DashPattern &SeriesPalette::dashes(int position)
{
    // The first pattern is empty, which dashedPath() takes as a solid line. The table is static,
    // so the returned reference stays valid.
    static const std::array<DashPattern, kSize> patterns{DashPattern{},           DashPattern{7, 4},
                                                         DashPattern{2, 3},       DashPattern{11, 4},
                                                         DashPattern{7, 3, 2, 3}, DashPattern{3, 3, 9, 3},
                                                         DashPattern{1, 3}};
    return patterns[size_t(((position % kSize) + kSize) % kSize)];
}

QPainterPath SeriesPalette::dashedPath(const QPainterPath &path, const DashPattern &pattern)
{
    if (pattern.isEmpty())
        return path;
    // Each contour on its own, so that a dash never bridges two of them.
    QList<QPainterPath> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            contours.push_back(QPainterPath(QPointF(element)));
        } else if (element.isLineTo()) {
            contours.back().lineTo(QPointF(element));
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            // A curve takes three elements, its two control points and its end, so the index skips
            // the two already read.
            contours.back().cubicTo(QPointF(element), QPointF(path.elementAt(i + 1)), QPointF(path.elementAt(i + 2)));
            i += 2;
        }
    }
    QPainterPath dashed;
    for (const QPainterPath &contour : contours) {
        const double length = contour.length();
        if (length <= 0)
            continue;
        double at = 0;
        int step = 0;
        while (at < length) {
            // The floor of 0.01 keeps a zero entry from stalling the loop, and the last step is
            // cut at the contour's end. A length of 20 with {7, 4} gives on 0-7, off 7-11, on
            // 11-18, off 18-20.
            const double next = std::min(length, at + std::max(0.01, pattern[step % pattern.size()]));
            if (step % 2 == 0) {
                // A dash follows a curve through points about two units apart: a dash of 7 gets 4
                // samples, so three short lines. At least two samples give even the shortest dash
                // an end.
                const int samples = std::max(2, int((next - at) / 2) + 1);
                dashed.moveTo(contour.pointAtPercent(contour.percentAtLength(at)));
                for (int s = 1; s < samples; ++s)
                    dashed.lineTo(contour.pointAtPercent(contour.percentAtLength(at + (next - at) * s / (samples - 1))));
            }
            at = next;
            ++step;
        }
    }
    return dashed;
}

} // namespace lectorio
