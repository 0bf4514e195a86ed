#pragma once

// A card drawn whole by one widget: its face and the kit's card feedback
// (lift, glow, sink, tap), without a subtree of widgets or a picture of them
// taken at each paint. The card paints onto its parent's paint, so that its
// lift and press scale reach past its rectangle, clipped by the parent as a
// child's drawing is; the cards of one parent paint in their stacking order,
// above the parent's own painting and beneath its other children. A card that
// is a window paints itself. The face is the widget less its bleed; only the
// face answers the pointer.

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/shadow_caster.h"

#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace lectorio {

class CardPointerFeedback;

// The card's face (painted by `paintFace` within `face`), lifted or sunk as
// the feedback shows it now.
void paintCardFace(QPainter &painter, const QRectF &face, const CardPointerFeedback &feedback,
                   const std::function<void(QPainter &)> &paintFace);

class PaintedCard : public QWidget {
    Q_OBJECT
public:
    // Where the card's shadows fall.
    enum class Shadows {
        // Onto the nearest ancestor with room for them, beneath all its children.
        ontoRoomyAncestor,
        // Onto the parent with the card, just beneath its face: a card stacked
        // after it paints over them, and the parent cuts them.
        withTheCard,
    };

    PaintedCard(std::function<void()> onTap, CornerRadii radii, QMargins bleed, QWidget *parent = nullptr,
                Shadows shadows = Shadows::ontoRoomyAncestor);
    ~PaintedCard() override;

    [[nodiscard]] QRectF faceRect() const;
    [[nodiscard]] const QMargins &bleed() const { return _bleed; }
    [[nodiscard]] const CardPointerFeedback &feedback() const { return *_feedback; }
    // Painted at the opacity (the card as one layer) and moved down by `drop`:
    // an entrance without a wrapper widget.
    void setEntrance(double opacity, int drop);
    [[nodiscard]] double entranceOpacity() const { return _opacity; }
    [[nodiscard]] int entranceDrop() const { return _drop; }

    // What the card paints covers, in its own coordinates.
    [[nodiscard]] virtual QRectF paintedRect() const;
    // Paints the card, its shadows when they fall with it, with the painter's
    // origin at the card's top left.
    void paintCard(QPainter &painter) const;

protected:
    virtual void paintFace(QPainter &painter, const QRectF &face) const = 0;
    // Whether the face hides all beneath it, so that its shadows need not be
    // painted there.
    [[nodiscard]] virtual bool faceIsOpaque() const { return false; }
    // Repaints what the card covered when last asked and what it covers now.
    void repaintCard();
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] CastShape castShape() const;
    void paintWhole(QPainter &painter) const;
    void showFeedback();

    CornerRadii _radii;
    QMargins _bleed;
    Shadows _shadows;
    CardPointerFeedback *_feedback;
    ShadowCaster *_caster = nullptr;
    double _opacity = 1.0;
    int _drop = 0;
    QRect _shown;
};

} // namespace lectorio
