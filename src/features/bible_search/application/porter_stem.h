#pragma once

#include <QString>

namespace lectorio {

// The Porter stem (1980) of a folded English word, with the suffix lists of
// its author's reference implementation. Every character counts as a letter;
// words under three characters come back unchanged.
[[nodiscard]] QString porterStem(const QString &word);

} // namespace lectorio
