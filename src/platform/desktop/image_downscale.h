#pragma once

// Built into its own library with QtGui (see sound_effect_player.h).

#include <QByteArray>

namespace lectorio {

// Decodes a picture at exactly `width` pixels wide (up or down, the height
// following its proportions), first frame only, and encodes it as PNG. Gives
// the input unchanged when nothing could be encoded.
[[nodiscard]] QByteArray scaledPngAtWidth(const QByteArray &bytes, int width);

struct FirstFramePng final {
    bool decoded = false; // false: the bytes are not a picture this program reads
    QByteArray png;       // empty when the frame could not be encoded
};

// The first frame, narrowed to at most `maxWidth` pixels (never enlarged, the
// height following its proportions), encoded as PNG.
[[nodiscard]] FirstFramePng firstFrameAsPng(const QByteArray &bytes, int maxWidth);

} // namespace lectorio
