#pragma once

// How many pixels of a box on a picture are drawn on: those that differ from
// the ground by more than a faint antialiased edge would.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace lectorio::test {

inline int inkedPixels(const QImage &picture, const QRect &box, const QColor &ground)
{
    int inked = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::max({std::abs(pixel.red() - ground.red()), std::abs(pixel.green() - ground.green()),
                          std::abs(pixel.blue() - ground.blue())})
                > 40)
                ++inked;
        }
    return inked;
}

} // namespace lectorio::test
