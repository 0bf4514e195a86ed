#pragma once

// A card that paints itself onto its parent's paint instead of its own, so
// that its shadows, its lift and its press scale reach past its rectangle
// into the gaps around it, clipped by the parent as a child's drawing is,
// without an offscreen picture of the card at every paint. The cards of one
// parent paint in their stacking order, above the parent's own painting and
// beneath its other children. The card's rectangle is its tap target.

#include <QRect>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace lectorio {

class ParentPaintedCard : public QWidget {
    Q_OBJECT
public:
    explicit ParentPaintedCard(QWidget *parent = nullptr);
    ~ParentPaintedCard() override;

    // What the card covers, shadows included, in its own coordinates.
    [[nodiscard]] virtual QRectF paintedRect() const = 0;
    // Paints the card with the painter's origin at the card's top left.
    virtual void paintCard(QPainter &painter) const = 0;

protected:
    // Repaints what the card covered when last asked and what it covers now.
    void repaintCard();
    bool event(QEvent *event) override;

private:
    QRect _shown;
};

} // namespace lectorio
