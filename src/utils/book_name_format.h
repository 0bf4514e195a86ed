#pragma once

// A book's display name made from its id where no Bible index names it.

#include <QString>

namespace lectorio {

// "song-of-songs" → "Song of Songs", "1-corinthians" → "1 Corinthians"; an
// empty id stays empty. A first "of" is a name of its own and is capitalised.
[[nodiscard]] QString formatBookName(const QString &bookId);

} // namespace lectorio
