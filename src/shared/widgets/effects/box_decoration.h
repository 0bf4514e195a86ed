#pragma once

// A card's look as a value: fill or gradient, a stained-glass image layer,
// a border, corner radii and shadows; and the box that paints one behind
// its children.

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/stained_glass_band.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class ShadowCaster;

// A linear gradient between two points given as fractions of the box.
struct BoxGradient {
    QList<QColor> colors;
    QPointF begin{0, 0};
    QPointF end{1, 1};
    friend bool operator==(const BoxGradient &a, const BoxGradient &b) = default;
};

// The stained-glass texture covering the box at an opacity.
struct BoxImageLayer {
    StainedGlassTexture texture;
    double opacity = 1.0;
    friend bool operator==(const BoxImageLayer &, const BoxImageLayer &) = default;
};

struct BoxDecoration {
    std::optional<QColor> color;
    std::optional<BoxGradient> gradient; // painted in place of the fill
    std::optional<BoxImageLayer> image;  // over the background, clipped to the corners
    std::optional<QColor> borderColor;
    double borderWidth = 1.0;
    CornerRadii radii;
    QList<BoxShadow> shadows;
    friend bool operator==(const BoxDecoration &, const BoxDecoration &) = default;
};

// Fill or gradient, image layer and border; the shadows too unless told
// otherwise (they reach beyond the box).
void paintBoxDecoration(QPainter &painter, const QRectF &box, const BoxDecoration &decoration, bool withShadows = true);

// Paints the decoration behind its children, read anew at every paint so a
// palette change shows at once; its shadows are cast onto the nearest
// ancestor with room for them. Give it a layout (its contents margins are
// the insets).
class DecoratedBox : public QWidget {
    Q_OBJECT
public:
    using DecorationSource = std::function<BoxDecoration()>;

    explicit DecoratedBox(DecorationSource decoration, QWidget *parent = nullptr);

    [[nodiscard]] BoxDecoration decoration() const { return _decoration(); }
    void setDecoration(DecorationSource decoration);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    DecorationSource _decoration;
    ShadowCaster *_caster;
};

} // namespace lectorio
