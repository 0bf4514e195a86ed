#pragma once

// A card as a picture: rendered at three times its size, encoded as PNG.

#include <QByteArray>
#include <QImage>

class QWidget;

namespace lectorio {

inline constexpr double kShareCardPixelRatio = 3;

// The widget rendered into an image at the pixel ratio (1080 × 1080 for the card).
[[nodiscard]] QImage renderShareCardImage(QWidget &card, double pixelRatio = kShareCardPixelRatio);
// PNG bytes; empty when the encoder gives nothing.
[[nodiscard]] QByteArray encodeShareCardPng(const QImage &image);

} // namespace lectorio
