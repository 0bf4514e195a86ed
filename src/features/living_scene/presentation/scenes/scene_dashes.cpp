/*
 * Finds where a repeating dash pattern falls on a contour and strokes those pieces as separate
 * solid paths.
 */
#include "features/living_scene/presentation/scenes/scene_dashes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lectorio {

double DashPattern::length() const
{
    return std::accumulate(lengths.cbegin(), lengths.cend(), 0.0);
}

QList<std::pair<double, double>> dashStretches(double contourLength, const DashPattern &pattern, double phase)
{
    QList<std::pair<double, double>> stretches;
    const double total = pattern.length();
    // A zero total would leave the loop below without progress.
    if (total <= 0 || pattern.lengths.isEmpty())
        return stretches;
    // Brings the phase into one pattern length, negative phases included: -3 with a total of 10
    // becomes 7.
    double c = std::fmod(phase, total);
    if (c < 0)
        c += total;
    const qsizetype count = pattern.lengths.size();
    // Starts one pattern early so that a dash crossing the contour's start is kept. With dash 6,
    // gap 4, phase 7 and contour length 20, the starts -3, 7 and 17 give 0 to 3, 7 to 13 and 17 to
    // 20.
    for (double e = c - total; e < contourLength; e += total) {
        double f = e;
        for (qsizetype i = 0; i < count; i += 2) {
            const double dash = pattern.lengths[i];
            const double gap = i + 1 < count ? pattern.lengths[i + 1] : dash;
            const double from = std::max(f, 0.0);
            const double to = std::min(f + dash, contourLength);
            // Drops dashes that lie wholly outside the contour after clipping.
            if (from < to)
                stretches.push_back({from, to});
            f += dash + gap;
        }
    }
    return stretches;
}

void strokeDashes(QPainter &canvas, const ContourMetrics &contour, const DashPattern &pattern, const QPen &paint,
                  double phase)
{
    canvas.save();
    canvas.setPen(paint);
    canvas.setBrush(Qt::NoBrush);
    for (const auto &[from, to] : dashStretches(contour.length(), pattern, phase))
        canvas.drawPath(contour.extract(from, to));
    canvas.restore();
}

} // namespace lectorio
