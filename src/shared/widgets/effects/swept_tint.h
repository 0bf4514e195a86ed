#pragma once

// Pixels tinted by a turning sweep of colours: each takes the colour at its
// place on the sweep, turned, times its own coverage. The gradient ring is
// tinted so at every frame: its glow, and the ring laid over it with an
// outline between.

#include <QRect>
#include <QRgb>
#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace lectorio {

// The colours along one turn of a sweep.
constexpr int kSweepSteps = 1024;

// Pixels of a picture in runs along its rows, each with its place on the
// sweep (of 65536 along a turn), its glow's coverage (of 255) and, for a
// ring's pixels, the ring's coverage and the outline's pixel there.
class SweptPixels final {
public:
    // Pixels are added in the order they stand in the picture; a list holds
    // the glow's pixels or the ring's, not both.
    void addGlow(quint32 offset, quint16 place, quint8 glow);
    void addRing(quint32 offset, quint16 place, quint8 glow, quint8 ring, QRgb outline);
    [[nodiscard]] std::size_t size() const { return _places.size(); }
    // Those of the pixels within `area`, of a picture `width` pixels wide.
    [[nodiscard]] SweptPixels within(const QRect &area, quint32 width) const;

    // Writes each pixel: the colour of `soft` at its place turned by `turn`,
    // times its glow; for a ring's pixels the outline over that, and the
    // colour of `sweep` times the ring over both. Both sweeps hold
    // kSweepSteps premultiplied colours.
    void tint(QRgb *pixels, const QRgb *soft, const QRgb *sweep, quint16 turn) const;

private:
    struct Run {
        quint32 offset;
        quint32 count;
    };
    std::vector<Run> _runs;
    std::vector<quint16> _places;
    std::vector<quint8> _glow;
    // Empty for glow alone.
    std::vector<quint8> _ring;
    std::vector<QRgb> _outline;
};

} // namespace lectorio
