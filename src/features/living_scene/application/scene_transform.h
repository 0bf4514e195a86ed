#pragma once

// Maps the 430 × 932 design area of a living scene onto a canvas of any size:
// full width on a tall canvas, the land's height limited on a wide one,
// centred and anchored to the bottom edge.

#include <QRectF>
#include <QSizeF>

namespace lectorio {

inline constexpr double kSceneDesignWidth = 430;
inline constexpr double kSceneDesignHeight = 932;

struct SceneTransform final {
    QSizeF size;
    double scale = 1;
    double dx = 0;
    double dy = 0;
    double bottomBleed = 0;

    [[nodiscard]] static SceneTransform fit(QSizeF size, double bottomBleed);

    // Later drawing on the canvas is in design units.
    template <class Canvas> void applyTo(Canvas &canvas) const
    {
        canvas.translate(dx, dy);
        canvas.scale(scale, scale);
    }

    // The whole canvas in design units, never shorter than the design area at the bottom.
    [[nodiscard]] QRectF designViewport() const;
    // Design units of canvas right of design x 430 (equal to those left of x 0).
    [[nodiscard]] double extendRight() const;
    // Design units of canvas below design y 932, never negative.
    [[nodiscard]] double extendBottom() const;
    [[nodiscard]] double leftEdge() const { return -dx / scale; }
    [[nodiscard]] double rightEdge() const { return kSceneDesignWidth + extendRight(); }

    friend bool operator==(const SceneTransform &, const SceneTransform &) = default;
};

[[nodiscard]] size_t qHash(const SceneTransform &transform, size_t seed = 0);

} // namespace lectorio
