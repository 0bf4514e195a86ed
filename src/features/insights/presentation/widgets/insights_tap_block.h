#pragma once

// A tappable block of a card that tints faintly under the pointer and a
// little more while pressed, inside rounded corners.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class InsightsTapBlock : public TapSurface {
    Q_OBJECT
public:
    InsightsTapBlock(std::function<void()> onTap, double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    double _radius;
};

} // namespace lectorio
