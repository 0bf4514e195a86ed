#pragma once

// Where the page stands while the drawer moves: shifted right, shrunk and
// turned away in perspective about its left-centre point.

#include <QPixmap>
#include <QSizeF>
#include <QTransform>

class QPainter;

namespace lectorio {

struct DrawerPageFrame {
    double slide = 0;  // 0 .. 0.75 of the width
    double scale = 1;  // 1 .. 0.82
    double angle = 0;  // 0.8 × slide radians
    double radius = 0; // 20 × slide
    double panelX = 0; // the panel's left edge: −W closed, 0 open
    QTransform transform;
};

// The frame at curved drawer value t (0 closed, 1 open) for a page of `size`.
[[nodiscard]] DrawerPageFrame drawerPageFrame(double t, const QSizeF &size);

// Paints the grabbed page through the frame's transform, clipped to its corners.
void paintDrawerPage(QPainter &painter, const QPixmap &page, const DrawerPageFrame &frame);

} // namespace lectorio
