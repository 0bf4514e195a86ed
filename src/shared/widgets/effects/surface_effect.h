#pragma once

// Draws a widget with its box shadows, which may reach beyond the widget,
// moved, scaled about a point of it and faded: the lift, sink and bounce of
// the kit's tap surfaces, the shadows of its cards and their entrances,
// without a second widget. It is on only while it changes how the widget is
// drawn.

#include "shared/widgets/effects/box_shadow.h"

#include <QGraphicsEffect>

#include <functional>

namespace lectorio {

class SurfaceEffect final : public QGraphicsEffect {
    Q_OBJECT
public:
    using ShadowSource = std::function<QList<BoxShadow>()>;

    explicit SurfaceEffect(QObject *parent = nullptr);

    // Asked at every draw, so that shadows follow the palette.
    void setShadowSource(ShadowSource source);
    void setShadows(const QList<BoxShadow> &shadows);
    void setCornerRadii(const CornerRadii &radii);
    // The face that casts the shadows stands this far inside the widget: a
    // bare part of it (room for a badge above a card) casts none.
    void setShadowInsets(const QMarginsF &insets);
    void setTranslation(const QPointF &translation);
    // Scale about a point given as fractions of the widget (0.5, 0.5: its centre).
    void setScale(double scale, const QPointF &anchor = {0.5, 0.5});
    void setOpacity(double opacity);
    // Call when the shadows' reach may have changed (a palette change).
    void refresh();

    [[nodiscard]] QList<BoxShadow> shadows() const;
    [[nodiscard]] double scale() const { return _scale; }
    [[nodiscard]] QPointF translation() const { return _translation; }
    [[nodiscard]] double opacity() const { return _opacity; }

    [[nodiscard]] QRectF boundingRectFor(const QRectF &rect) const override;
    // Draws the widget where it stands, as it is: not moved, scaled or faded.
    [[nodiscard]] bool drawsItUnchanged() const;
    // Drawn onto the window as it stands (shadows only), not through a picture of the widget.
    [[nodiscard]] bool drawsInPlace() const;

protected:
    void draw(QPainter *painter) override;

private:
    [[nodiscard]] bool _drawsInPlace(const QPainter &painter) const;
    [[nodiscard]] QTransform transformFor(const QRectF &source) const;
    void followRest();
    void repaintOpaqueDescendants();

    ShadowSource _source;
    QList<BoxShadow> _shadows;
    CornerRadii _radii;
    QMarginsF _shadowInsets;
    QPointF _translation;
    double _scale = 1.0;
    double _opacity = 1.0;
    QPointF _anchor{0.5, 0.5};
};

} // namespace lectorio
