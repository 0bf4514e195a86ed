#pragma once

// The procedural stained-glass picture: a grid of jittered panes in a
// jewel or tint palette, each lit by a radial gradient and led in black,
// under a soft sheen. The same seed, colour and size give the same picture.

#include "shared/widgets/effects/box_shadow.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace lectorio {

class StainedGlassPainter final {
public:
    struct Grid {
        int columns = 0;
        int rows = 0;
        friend bool operator==(const Grid &, const Grid &) = default;
    };

    StainedGlassPainter(int seed, std::optional<QColor> color, std::optional<QString> mixKind);

    void paint(QPainter &painter, const QSizeF &size) const;
    // The picture at a logical size as a pixmap of the device pixel ratio.
    [[nodiscard]] QPixmap picture(const QSize &size, double dpr) const;
    [[nodiscard]] static QSize pixelSize(const QSize &size, double dpr);
    // True when the seed, the colour or the mix kind differ.
    [[nodiscard]] bool shouldRepaint(const StainedGlassPainter &old) const;

    // frac(sin(n × 12.9898) × 43758.5453), in [0, 1) for every n.
    [[nodiscard]] static double noise(int n);
    // Red, green and blue times f, rounded and clamped; always opaque.
    [[nodiscard]] static QRgb _scale(QRgb colour, double factor);
    [[nodiscard]] static QList<QRgb> _tintPalette(QRgb colour);
    // "cool" for an unknown or absent kind.
    [[nodiscard]] static QList<QRgb> jewelPalette(const std::optional<QString> &mixKind);
    [[nodiscard]] static Grid gridFor(const QSizeF &size);
    [[nodiscard]] QList<QRgb> panePalette() const;

    [[nodiscard]] int seed() const { return _seed; }
    [[nodiscard]] const std::optional<QColor> &color() const { return _color; }
    [[nodiscard]] const std::optional<QString> &mixKind() const { return _mixKind; }

private:
    int _seed;
    std::optional<QColor> _color;
    std::optional<QString> _mixKind;
};

// The picture as a square image, rendered once per distinct value and then
// shared from a cache by every card of the palette.
struct StainedGlassTexture final {
    QColor color;
    int seed = 7;
    int size = 360;

    // The cached image; renders it on first request.
    [[nodiscard]] QImage image() const;
    [[nodiscard]] QImage _render() const;
    // The texture scaled to cover a box (centred, excess cropped), clipped to
    // its corners at an opacity; cached by colour and box.
    [[nodiscard]] QImage overlay(const QSizeF &box, const CornerRadii &radii, double opacity, double dpr) const;

    // How many textures have been rendered in this process.
    [[nodiscard]] static int renderCount();
    static void clearCache();

    friend bool operator==(const StainedGlassTexture &a, const StainedGlassTexture &b)
    {
        return a.color.rgba() == b.color.rgba() && a.seed == b.seed && a.size == b.size;
    }
};

size_t qHash(const StainedGlassTexture &texture, size_t seed = 0);

// The picture over the band's whole area, painted again only when its
// seed, colour, mix kind or size change.
class StainedGlassBand final : public QWidget {
    Q_OBJECT
public:
    StainedGlassBand(int seed, std::optional<QColor> color, std::optional<QString> mixKind, QWidget *parent = nullptr);

    void setPattern(int seed, std::optional<QColor> color, std::optional<QString> mixKind);
    [[nodiscard]] const StainedGlassPainter &painter() const { return _painter; }
    // How often the picture itself was drawn (not merely shown again).
    [[nodiscard]] int patternPaints() const { return _patternPaints; }

    [[nodiscard]] QSize sizeHint() const override { return {200, 60}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StainedGlassPainter _painter;
    QPixmap _picture;
    int _patternPaints = 0;
};

} // namespace lectorio
