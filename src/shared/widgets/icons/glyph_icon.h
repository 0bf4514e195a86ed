#pragma once

// A named glyph painted into an icon for the platform's buttons and menus.

#include <QColor>
#include <QIcon>
#include <QString>

namespace lectorio {

// The glyph at glyphSize, centred in a square of boxSize, drawn at twice the resolution.
[[nodiscard]] QIcon glyphIcon(const QString &name, const QColor &colour, double boxSize, double glyphSize);

} // namespace lectorio
