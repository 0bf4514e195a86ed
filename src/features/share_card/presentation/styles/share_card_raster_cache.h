#pragma once

// A drawing kept as pixels at the device scale and pixel phase it was last
// painted at, so that painting the same card again (a repaint, a capture) is
// one copy instead of the paths and large glyphs drawn anew.

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <functional>

class QPainter;

namespace lectorio {

class ShareCardRasterCache final {
public:
    // `draw` paints the area from (0, 0) to `size`; it runs only when the
    // pixels kept do not fit the painter's scale and phase. Under a rotation
    // it paints straight through.
    void paint(QPainter &painter, QPointF topLeft, QSizeF size, const std::function<void(QPainter &)> &draw) const;
    void invalidate() { _valid = false; }
    // How often `draw` has run.
    [[nodiscard]] int draws() const { return _draws; }

private:
    mutable QImage _image;
    mutable QSizeF _size;
    mutable QPointF _scale;
    mutable QPointF _phase;
    mutable bool _valid = false;
    mutable int _draws = 0;
};

} // namespace lectorio
