#pragma once

// The one field of 26 twinkling stars that lights every night sky.

#include <QList>
#include <QPainter>

namespace lectorio {

struct SceneFrame;

struct Star final {
    double x, y; // top-left corner of its square
    double size; // diameter
    double period, delay;
};

[[nodiscard]] const QList<Star> &sceneStars();

// Paints the field at strength s on a canvas already in design units.
void _paintStars(QPainter &canvas, const SceneFrame &frame, double s);

} // namespace lectorio
