#include "features/share_card/presentation/styles/share_card_chi_rho.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

// The shorter clockwise arc from `from` to `to` on an axis-aligned ellipse
// of radii rx and ry (the chord must fit the ellipse).
void addClockwiseShortArc(QPainterPath &path, QPointF from, QPointF to, double rx, double ry)
{
    // In the ellipse's unit circle the chord's midpoint and the centre lie
    // on the chord's perpendicular; clockwise on screen keeps the centre to
    // the right of the way from `from` to `to`.
    const QPointF a(from.x() / rx, from.y() / ry);
    const QPointF b(to.x() / rx, to.y() / ry);
    const QPointF mid = (a + b) / 2;
    const QPointF chord = b - a;
    const double half = std::hypot(chord.x(), chord.y()) / 2;
    const double along = std::sqrt(std::max(0.0, 1 - half * half));
    const QPointF normal(-chord.y() / (2 * half), chord.x() / (2 * half));
    const QPointF unitCentre = mid + along * normal;
    const QPointF centre(unitCentre.x() * rx, unitCentre.y() * ry);
    const auto screenAngle = [&](QPointF p) {
        return std::atan2((p.y() - centre.y()) / ry, (p.x() - centre.x()) / rx) * 180 / std::numbers::pi;
    };
    double sweep = screenAngle(to) - screenAngle(from);
    while (sweep < 0)
        sweep += 360;
    path.arcTo(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), -screenAngle(from), -sweep);
}

} // namespace

double chiRhoStrokeWidth(double s) { return std::max(0.13 * s, 1.1); }

void _serif(QPainter &painter, QPointF end, QPointF other, const QPen &pen, double s)
{
    const QPointF d = end - other;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0)
        return;
    const QPointF u(-d.y() / length, d.x() / length);
    painter.setPen(pen);
    painter.drawLine(end - 0.11 * s * u, end + 0.11 * s * u);
}

void paintChiRho(QPainter &painter, QPointF centre, const QColor &colour, double s)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, chiRhoStrokeWidth(s));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const auto at = [&](double x, double y) { return centre + QPointF(x * s, y * s); };

    painter.drawLine(at(0, -1), at(0, 1));
    QPainterPath bowl(at(0, -1));
    addClockwiseShortArc(bowl, at(0, -1), at(0, -0.3), 0.48 * s, 0.36 * s);
    painter.drawPath(bowl);

    const QPointF strokes[2][2] = {{at(-0.78, 0.78), at(0.78, -0.42)}, {at(-0.78, -0.42), at(0.78, 0.78)}};
    for (const auto &stroke : strokes) {
        painter.drawLine(stroke[0], stroke[1]);
        _serif(painter, stroke[0], stroke[1], pen, s);
        _serif(painter, stroke[1], stroke[0], pen, s);
    }
    painter.drawLine(at(-0.16, 1), at(0.16, 1));
    painter.restore();
}

} // namespace lectorio
