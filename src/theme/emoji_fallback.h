#pragma once

// The colour emoji font last among a font's families, so that what a user
// writes (a 🙏 in a note) shows as its picture wherever the font itself has
// no glyph for it, whichever fonts the system would fall back on.

#include <QFont>
#include <QString>

namespace lectorio {

inline const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");

[[nodiscard]] QFont withEmojiFallback(QFont font);

} // namespace lectorio
