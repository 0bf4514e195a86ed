#pragma once

#include <QPainter>

namespace lectorio {

// A painter that draws with smoothed edges, as almost every part of the kit
// paints its rounded shapes, rings and curves.
class SmoothPainter final : public QPainter {
public:
    explicit SmoothPainter(QPaintDevice *device);
};

} // namespace lectorio
