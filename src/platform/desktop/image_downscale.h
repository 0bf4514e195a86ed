#pragma once

// Built into its own library with QtGui (see sound_effect_player.h).

#include <QByteArray>

namespace lectorio {

// Decodes a picture at exactly `width` pixels wide (up or down, the height
// following its proportions), first frame only, and encodes it as PNG. Gives
// the input unchanged when nothing could be encoded.
[[nodiscard]] QByteArray scaledPngAtWidth(const QByteArray &bytes, int width);

} // namespace lectorio
