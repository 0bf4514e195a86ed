#pragma once

// The kit's plain panel: the surface colour within a 1 px line in the border
// colour, drawn on the widget's edge pixels, its corners rounded by a radius.

#include <QWidget>

namespace lectorio {

void paintOutlinedSurface(QWidget &widget, double radius);

// A panel that paints only that, for holding other parts.
class OutlinedSurface final : public QWidget {
public:
    explicit OutlinedSurface(double radius, QWidget *parent = nullptr) : QWidget(parent), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _radius;
};

} // namespace lectorio
