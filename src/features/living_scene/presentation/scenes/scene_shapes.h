#pragma once

// The small shape family the garden is drawn with, and sprouts: groups of
// shapes that grow as one about their bottom centre.

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <memory>

namespace lectorio {

class Shape {
public:
    explicit Shape(quint32 color) : _color(color) {}
    virtual ~Shape() = default;

    [[nodiscard]] quint32 color() const { return _color; }
    // Draws the shape in that colour (already through any faded palette).
    virtual void paint(QPainter &canvas, const QColor &color) const = 0;
    [[nodiscard]] virtual QRectF bounds() const = 0;

private:
    quint32 _color;
};

class Circ final : public Shape {
public:
    Circ(quint32 color, double cx, double cy, double r) : Shape(color), _cx(cx), _cy(cy), _r(r) {}
    void paint(QPainter &canvas, const QColor &color) const override;
    [[nodiscard]] QRectF bounds() const override;

private:
    double _cx, _cy, _r;
};

class Ellip final : public Shape {
public:
    Ellip(quint32 color, double cx, double cy, double rx, double ry) : Shape(color), _cx(cx), _cy(cy), _rx(rx), _ry(ry)
    {
    }
    void paint(QPainter &canvas, const QColor &color) const override;
    [[nodiscard]] QRectF bounds() const override;

private:
    double _cx, _cy, _rx, _ry;
};

class FillPath final : public Shape {
public:
    FillPath(quint32 color, QString pathData) : Shape(color), _pathData(std::move(pathData)) {}
    void paint(QPainter &canvas, const QColor &color) const override;
    [[nodiscard]] QRectF bounds() const override;
    [[nodiscard]] const QString &pathData() const { return _pathData; }

private:
    QString _pathData;
};

// Stroked with round caps and joins; its bounds are its path's, not widened by the stroke.
class StrokePath final : public Shape {
public:
    StrokePath(quint32 color, QString pathData, double width)
        : Shape(color), _pathData(std::move(pathData)), _width(width)
    {
    }
    void paint(QPainter &canvas, const QColor &color) const override;
    [[nodiscard]] QRectF bounds() const override;
    [[nodiscard]] const QString &pathData() const { return _pathData; }

private:
    QString _pathData;
    double _width;
};

using ShapeList = QList<std::shared_ptr<const Shape>>;

// The smallest rectangle holding every shape's bounds; the list must not be empty.
[[nodiscard]] QRectF unionOf(const ShapeList &shapes);

class Sprout final {
public:
    Sprout(double delay, ShapeList shapes);

    [[nodiscard]] double delay() const { return _delay; }
    [[nodiscard]] const ShapeList &shapes() const { return _shapes; }
    // The united bounds of its shapes, made once with the sprout.
    [[nodiscard]] QRectF bounds() const { return _bounds; }
    // The bottom centre of its bounds: it grows and sways about this point.
    [[nodiscard]] QPointF origin() const { return {_bounds.center().x(), _bounds.bottom()}; }

private:
    double _delay;
    ShapeList _shapes;
    QRectF _bounds;
};

} // namespace lectorio
