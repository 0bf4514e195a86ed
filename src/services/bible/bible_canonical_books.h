#pragma once

#include "models/bible/bible_book_meta.h"

#include <QList>

namespace lectorio {

// The built-in book list that needs no file, for matching book names while
// no translation's index is loaded. Names come from the ids ("Song Of
// Solomon"); chapter counts are 0. Built once on first use.
[[nodiscard]] const QList<BibleBookMeta> &kCanonicalBooks();

} // namespace lectorio
