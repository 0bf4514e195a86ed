#pragma once

// The small picture mark beside a verse that has artwork: a rounded tinted
// box holding a picture icon, filled while the artwork is open.

#include <QRectF>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace lectorio {

class AnimationController;

class PlateMarkGlyph final : public QWidget {
    Q_OBJECT
public:
    PlateMarkGlyph(double fontSize, bool active, QWidget *parent = nullptr);

    // The measure of the glyph: the font size × 0.92, kept within 13 to 24.
    [[nodiscard]] static double boxFor(double fontSize);
    // The whole glyph with its inner spacing.
    [[nodiscard]] static QSizeF outerSizeFor(double fontSize);
    // Paints the glyph into the box; `open` runs 0 (closed) to 1 (open).
    static void paint(QPainter &painter, const QRectF &box, double fontSize, double open);

    [[nodiscard]] bool isActive() const { return _active; }
    // The fill and spacing move to the new state over 180 ms.
    void setActive(bool active);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _fontSize;
    bool _active;
    AnimationController *_open;
};

} // namespace lectorio
