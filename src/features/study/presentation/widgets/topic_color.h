#pragma once

// The one reading of a topic's colour text for the study views: colours
// arrive by sync, so an unreadable one falls back to the primary colour.

#include <QColor>
#include <QString>

namespace lectorio {

// The first "#" becomes "0xFF" and the text is read as a number (hexadecimal
// after "0x", else decimal); its low 32 bits are alpha, red, green and blue.
// "#3498DB" is opaque 0x3498DB; "blue" or "" is AppColors::primary.
[[nodiscard]] QColor parseTopicColor(const QString &text);

} // namespace lectorio
