#pragma once

// The resting shadows of a box painted by a sibling just beneath it, so that
// the box itself draws straight to the screen: a shadow through a graphics
// effect renders the box's whole subtree offscreen at every paint. The
// sibling follows the box's geometry, visibility and stacking, and lets the
// pointer through.

#include "shared/widgets/effects/box_shadow.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class CastShadow final : public QWidget {
    Q_OBJECT
public:
    using ShadowSource = std::function<QList<BoxShadow>()>;

    // The shadow lives beside the box (once it has a parent) and goes with it.
    // The shadows are asked at every paint, so that they follow the palette.
    CastShadow(QWidget &box, ShadowSource shadows, CornerRadii radii);

    [[nodiscard]] QWidget *box() const { return _box; }
    // Where the box is, in this widget's coordinates.
    [[nodiscard]] QRectF boxRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _follow();

    QPointer<QWidget> _box;
    ShadowSource _shadows;
    CornerRadii _radii;
};

} // namespace lectorio
