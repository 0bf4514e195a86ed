#pragma once

// A transparent layer of one colour that thin antialiased lines are drawn
// into, each pixel keeping the strongest coverage it was given: where lines
// cross or meet, the pixel shows one line's opacity instead of darkening.
// Lines go straight into a byte per pixel (Wu's method), far faster than
// stroking tens of thousands of short lines through a painter.

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRect>

#include <cstdint>
#include <vector>

namespace lectorio {

class MaxCoverageLayer final {
public:
    // `box`: the canvas area the layer covers, in logical pixels.
    MaxCoverageLayer(QRect box, double devicePixelRatio, const QColor &colour);

    // A line one device pixel wide, in canvas coordinates, at an opacity of 0 to 1.
    void line(QLineF line, double opacity);
    // The coverage in the colour, premultiplied, at the layer's pixel ratio.
    [[nodiscard]] QImage image() const;

private:
    void _plot(int x, int y, int alpha)
    {
        if (unsigned(x) >= unsigned(_width) || unsigned(y) >= unsigned(_height))
            return;
        std::uint8_t &cover = _coverage[size_t(y) * size_t(_width) + size_t(x)];
        if (cover < alpha)
            cover = std::uint8_t(alpha);
    }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _coverage;
    QPointF _origin;
    double _ratio;
    QRgb _colour;
};

} // namespace lectorio
