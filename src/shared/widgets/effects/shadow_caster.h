#pragma once

// The shadows of a box, painted by the nearest ancestor with room for them
// beneath all of that ancestor's children, so that neither the box's own
// rectangle nor its parent's cuts them, and a neighbour drawn after the box
// covers them only where its face lies. The search stops at an ancestor that
// paints its own ground (a shadow never shows through it), at a scroll area's
// content, at an ancestor drawn through a graphics effect and at the window;
// a box that is a window paints its shadows beneath its own painting.

#include "shared/widgets/effects/box_shadow.h"

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QRect>
#include <QTransform>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace lectorio {

// One face of the box and the shadows under it, in the box's coordinates.
struct CastShape {
    QRectF face;
    CornerRadii radii;
    QList<BoxShadow> shadows;
    // Applied to the face and its shadows (a lift, a press scale, an entrance drop).
    QTransform transform;
    double opacity = 1.0;
    // Leaves the shadows out beneath the face (an opaque face hides them, a
    // fading one would show them through).
    bool sparesFace = false;
};

// The shape's shadows, with the painter's origin at the box's top left.
void paintCastShadows(QPainter &painter, const CastShape &shape);

class ShadowCaster final : public QObject {
    Q_OBJECT
public:
    using ShapeSource = std::function<QList<CastShape>()>;

    // `reach`: the farthest the shapes' shadows will ever reach beyond the
    // box, lift included, so that the ancestor chosen does not change as
    // they grow and shrink; the shapes now shown when empty.
    ShadowCaster(QWidget &box, ShapeSource shapes, QMarginsF reach = {});
    ~ShadowCaster() override;

    // The shapes or their shadows changed: what they covered and what they
    // cover now are painted again.
    void refresh();

    // Where the shadows are painted now, and what they cover there.
    [[nodiscard]] QWidget *host() const { return _host; }
    [[nodiscard]] QRect coveredInHost() const { return _covered; }

    // The shape of a widget's opaque ground (its rectangle when empty), or
    // none while its ground lets what lies beneath show through.
    using GroundShape = std::function<std::optional<QPainterPath>()>;
    // Marks a widget that paints a ground of its own: shadows cast inside it
    // end there, within its shape.
    static void markGround(QWidget &widget, GroundShape shape = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] bool boxWhole() const;
    [[nodiscard]] QList<CastShape> shapes() const;
    void follow();
    void paintOnHost(QPainter &painter, const QRegion &region) const;
    [[nodiscard]] QWidget *findHost() const;
    [[nodiscard]] QRectF reachInBox() const;
    [[nodiscard]] QRect coveredIn(const QWidget &host) const;
    void watchChain(QWidget *host);

    QPointer<QWidget> _box;
    const QMetaObject *_boxClass;
    ShapeSource _shapes;
    QMarginsF _reach;
    QPointer<QWidget> _host;
    QRect _covered;
    QList<QPointer<QObject>> _watched;
};

} // namespace lectorio
