#pragma once

// Menu entries and push buttons read a single "&" in their text as the mark
// of a keyboard shortcut and draw the letter after it underlined: a label
// from data or from the design's texts ("Reading & Text") is passed through
// here so that it shows as written.

#include <QString>

namespace lectorio {

[[nodiscard]] QString literalLabel(const QString &text);

} // namespace lectorio
