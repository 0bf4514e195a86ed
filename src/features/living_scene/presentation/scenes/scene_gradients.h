#pragma once

// Gradient descriptions of the living scenes in design units. Each keeps the
// last brush it built, keyed by opacity and fadedness; the key does not tell
// two faded palettes apart, so one GradientSpec serves one palette.

#include "features/living_scene/application/scene_colors.h"

#include <QBrush>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <optional>

namespace lectorio {

class GradientSpec {
public:
    GradientSpec(QList<quint32> colors, QList<double> stops);
    virtual ~GradientSpec() = default;
    GradientSpec(const GradientSpec &) = default;
    GradientSpec &operator=(const GradientSpec &) = default;

    [[nodiscard]] std::shared_ptr<const QBrush> build(const FadedColors *faded = nullptr, double opacity = 1) const;
    [[nodiscard]] const QList<quint32> &colors() const { return _colors; }
    [[nodiscard]] const QList<double> &stops() const { return _stops; }

protected:
    [[nodiscard]] virtual QBrush makeBrush(const QGradientStops &stops) const = 0;

private:
    QList<quint32> _colors;
    QList<double> _stops;
    mutable int _key = -1;
    mutable std::shared_ptr<const QBrush> _built;
};

class LinearSpec final : public GradientSpec {
public:
    LinearSpec(QList<quint32> colors, QList<double> stops, QPointF from, QPointF to);
    [[nodiscard]] static LinearSpec vertical(QList<quint32> colors, QList<double> stops, double y0, double y1);

    [[nodiscard]] QPointF from() const { return _from; }
    [[nodiscard]] QPointF to() const { return _to; }

protected:
    [[nodiscard]] QBrush makeBrush(const QGradientStops &stops) const override;

private:
    QPointF _from;
    QPointF _to;
};

class RadialSpec final : public GradientSpec {
public:
    RadialSpec(QList<quint32> colors, QList<double> stops, QPointF center, double radius,
               std::optional<QTransform> matrix = std::nullopt);
    // The unit circle stretched to the ellipse of centre (cx, cy) and radii rx, ry.
    [[nodiscard]] static RadialSpec ellipse(double cx, double cy, double rx, double ry, QList<quint32> colors,
                                            QList<double> stops);
    // The bounds of its circle (through the matrix): beyond them it paints its last colour.
    [[nodiscard]] QRectF reach() const;

protected:
    [[nodiscard]] QBrush makeBrush(const QGradientStops &stops) const override;

private:
    QPointF _center;
    double _radius;
    std::optional<QTransform> _matrix;
};

} // namespace lectorio
