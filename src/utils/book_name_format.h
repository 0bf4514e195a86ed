#pragma once

#include <QString>

namespace lectorio {

// "song-of-solomon" -> "Song of Solomon", "1-corinthians" -> "1 Corinthians":
// each part capitalised and the rest lower-cased, parts starting with a digit
// left alone, "of" lower-case after the first part.
[[nodiscard]] QString formatBookName(const QString &bookId);

// "song-of-solomon" -> "Song Of Solomon": every part's first character
// upper-cased, the rest unchanged.
[[nodiscard]] QString capitalizedBookName(const QString &bookId);

} // namespace lectorio
