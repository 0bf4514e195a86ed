#pragma once

#include "models/chronology/pericope.h"

#include <QString>

#include <optional>

namespace lectorio {

class ChronologyIndex;

// The dated passage a verse is read under. The dated passages cover episodes,
// not every verse: a verse outside them stands with the last passage of its
// book that ended before it; the verses before the book's first passage (a
// genealogy, a preface) with that first one. None only for a book with no
// dated passage.
[[nodiscard]] std::optional<Pericope> chronologyPassageReadAt(const ChronologyIndex &index, const QString &bookId,
                                                              int chapter, int verse);

} // namespace lectorio
