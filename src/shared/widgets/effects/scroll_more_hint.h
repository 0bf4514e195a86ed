#pragma once

// Fades the edges of a scrolling list where more lies beyond them, and
// shows a small double arrow while more lies below. The list paints no
// background of its own (its viewport, and a scroll area's widget, are
// set not to fill), so that the fade reveals what lies behind it.

#include <QWidget>

class QAbstractScrollArea;

namespace lectorio {

class AnimationController;
class EdgeFadeEffect;

class ScrollMoreHint final : public QWidget {
    Q_OBJECT
public:
    explicit ScrollMoreHint(QAbstractScrollArea *child, QWidget *parent = nullptr);

    [[nodiscard]] bool moreBelow() const { return _moreBelow; }
    [[nodiscard]] bool moreAbove() const { return _moreAbove; }
    // The arrow's opacity now.
    [[nodiscard]] double arrowOpacity() const;
    // The mask's stops 0, f, 1 − f, 1 for a height, and its four opacities.
    [[nodiscard]] static double fadeFraction(double height);
    [[nodiscard]] QList<double> edgeOpacities() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _update();

    QAbstractScrollArea *_child;
    EdgeFadeEffect *_fade;
    QWidget *_arrow;
    AnimationController *_arrowOpacity;
    bool _moreBelow = false;
    bool _moreAbove = false;
};

} // namespace lectorio
