#pragma once

// The passage picker's two painters: the fan of dotted arrows from the
// anchor to its satellites, and the dashed outline of empty slots and of the
// ghost add pill (two constant outlines, shared by every slot and pill).

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace lectorio {

// Dots, arrows and fan lines of the picker.
inline constexpr QRgb kAnalyzePickerInk = 0xFF5C6B80;
inline constexpr QRgb kAnalyzeOutlineInk = 0xFFC4CAD4;

class AnalyzeFanPainter final {
public:
    explicit AnalyzeFanPainter(QList<double> fractions) : _fractions(std::move(fractions)) {}

    [[nodiscard]] const QList<double> &fractions() const { return _fractions; }
    void paint(QPainter &painter, const QSizeF &size) const;
    [[nodiscard]] bool shouldRepaint(const AnalyzeFanPainter &old) const;

    // The pieces of the dotted line from origin to end: 1.5 long, every 6.
    [[nodiscard]] static QList<std::pair<QPointF, QPointF>> dashedLine(QPointF origin, QPointF end);
    // Tip, then the two base corners of the arrowhead at the end.
    [[nodiscard]] static QList<QPointF> arrowhead(QPointF origin, QPointF end);

private:
    QList<double> _fractions;
};

class AnalyzeDashedBorderPainter final {
public:
    AnalyzeDashedBorderPainter(double radius, QColor color, double strokeWidth, double dash, double gap)
        : _radius(radius), _color(color), _strokeWidth(strokeWidth), _dash(dash), _gap(gap)
    {
    }

    [[nodiscard]] double radius() const { return _radius; }
    [[nodiscard]] double strokeWidth() const { return _strokeWidth; }
    [[nodiscard]] double dash() const { return _dash; }
    [[nodiscard]] double gap() const { return _gap; }
    [[nodiscard]] QColor color() const { return _color; }
    // The corner radius used at a size: clamped to half the shorter side.
    [[nodiscard]] double radiusAt(const QSizeF &size) const;
    void paint(QPainter &painter, const QSizeF &size) const;
    [[nodiscard]] bool shouldRepaint(const AnalyzeDashedBorderPainter &old) const;

private:
    double _radius;
    QColor _color;
    double _strokeWidth;
    double _dash;
    double _gap;
};

// The outline of an empty slot, and of the ghost add pill.
[[nodiscard]] const AnalyzeDashedBorderPainter &emptySlotOutline();
[[nodiscard]] const AnalyzeDashedBorderPainter &ghostAddPillOutline();

} // namespace lectorio
