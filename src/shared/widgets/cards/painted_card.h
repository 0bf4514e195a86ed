#pragma once

// A card drawn whole by one widget: its face and the kit's card feedback
// (lift, glow, sink, tap), without a subtree of widgets or a picture of them
// taken at each paint; its shadows are cast onto the nearest ancestor with
// room for them. The face is the widget less its bleed, the room the lift
// moves it into; only the face answers the pointer.

#include "shared/widgets/effects/box_shadow.h"

#include <QMargins>
#include <QWidget>

#include <functional>

namespace lectorio {

class CardPointerFeedback;
class ShadowCaster;

// The card's face (painted by `paintFace` within `face`), lifted or sunk as
// the feedback shows it now.
void paintCardFace(QPainter &painter, const QRectF &face, const CardPointerFeedback &feedback,
                   const std::function<void(QPainter &)> &paintFace);

class PaintedCard : public QWidget {
    Q_OBJECT
public:
    PaintedCard(std::function<void()> onTap, CornerRadii radii, QMargins bleed, QWidget *parent = nullptr);

    [[nodiscard]] QRectF faceRect() const;
    [[nodiscard]] const QMargins &bleed() const { return _bleed; }
    [[nodiscard]] const CardPointerFeedback &feedback() const { return *_feedback; }
    // Painted at the opacity (the card as one layer) and moved down by `drop`:
    // an entrance without a wrapper widget.
    void setEntrance(double opacity, int drop);
    [[nodiscard]] double entranceOpacity() const { return _opacity; }
    [[nodiscard]] int entranceDrop() const { return _drop; }

protected:
    virtual void paintFace(QPainter &painter, const QRectF &face) = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintWhole(QPainter &painter);
    void showFeedback();

    CornerRadii _radii;
    QMargins _bleed;
    CardPointerFeedback *_feedback;
    ShadowCaster *_caster = nullptr;
    double _opacity = 1.0;
    int _drop = 0;
};

} // namespace lectorio
