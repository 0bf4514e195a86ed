/*
 * Paints a double frame and a set of small ornaments, both scaled to the size handed to paint().
 * Each painter keeps its own swatch, and shouldRepaint() compares it with the painter it replaces
 * by swatch id, so two swatches with the same id count as the same colours. The painter's state is
 * saved and restored around the drawing.
 */
#include "features/share_card/presentation/styles/share_card_ornaments.h"

#include "features/share_card/presentation/styles/share_card_chi_rho.h"
#include "features/share_card/presentation/styles/share_card_trim.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

// Degrees are measured from the right and run clockwise on screen, because y grows downwards. From
// (10, 10) with radius 10, -90 gives (10, 0), straight above the centre.
QPointF ornamentPolar(QPointF centre, double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    return centre + radius * QPointF(std::cos(radians), std::sin(radians));
}

} // namespace

void BorderRulePainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(shareCardColour(_swatch.accent, 0.85), 1.6));
    painter.drawRect(QRectF(QPointF(), size));
    painter.setPen(QPen(shareCardColour(_swatch.accent, 0.45), 0.6));
    // The second corner is given as a point, not a size, so the inner frame stands 5 in from all
    // four sides.
    painter.drawRect(QRectF(QPointF(5, 5), QPointF(size.width() - 5, size.height() - 5)));
    painter.restore();
}

bool BorderRulePainter::shouldRepaint(const ShareCardGroundPainter &old) const
{
    // A ground painter of another class makes the cast null, which asks for a repaint.
    const auto *previous = dynamic_cast<const BorderRulePainter *>(&old);
    return !previous || previous->_swatch.id != _swatch.id;
}

void OrnamentPainter::paint(QPainter &painter, QSizeF size) const
{
    const QColor accent = shareCardColour(_swatch.accent);
    const QPointF c(size.width() / 2, size.height() / 2);
    // Half the shorter side is the unit for the shapes, so they keep their proportions in an
    // oblong space. A space of 40 by 20 gives s = 10. The pen width stays 1.1 at any size.
    const double s = std::min(size.width(), size.height()) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen line(accent, 1.1);
    line.setCapStyle(Qt::RoundCap);
    // The filled shapes need no outline, so the cases that draw lines set the pen again
    // themselves.
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    switch (_variant) {
    case 0:
        painter.setPen(line);
        painter.drawLine(QPointF(0, c.y()), QPointF(size.width(), c.y()));
        break;
    case 1:
        for (const double angle : {45.0, 135.0, 225.0, 315.0})
            painter.drawEllipse(ornamentPolar(c, 0.5 * s, angle), 0.4 * s, 0.25 * s);
        painter.drawEllipse(c, 0.18 * s, 0.18 * s);
        break;
    case 2:
        painter.setPen(line);
        painter.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
        // The arms cross above the middle: with s = 10 they lie 3.2 over the centre and reach 6.2
        // to each side.
        painter.drawLine(QPointF(c.x() - 0.62 * s, c.y() - 0.32 * s), QPointF(c.x() + 0.62 * s, c.y() - 0.32 * s));
        break;
    case 4: paintChiRho(painter, c, accent, s); break;
    // Variant 3 has no case of its own and lands here with the unknown values.
    default:
        for (const double angle : {-90.0, 30.0, 150.0})
            painter.drawEllipse(ornamentPolar(c, 0.45 * s, angle), 0.34 * s, 0.34 * s);
        break;
    }
    painter.restore();
}

bool OrnamentPainter::shouldRepaint(const ShareCardGroundPainter &old) const
{
    const auto *previous = dynamic_cast<const OrnamentPainter *>(&old);
    return !previous || previous->_variant != _variant || previous->_swatch.id != _swatch.id;
}

} // namespace lectorio
