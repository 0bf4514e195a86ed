#pragma once

#include "models/chronology/pericope.h"

#include <QString>

#include <optional>

namespace lectorio {

class ChronologyIndex;

// Whether a book tells one continuous account (the law and the histories, Job,
// Jonah, the Gospels, Acts), so that a verse between its dated passages belongs
// to the story around it. The other books are collections of pieces (psalms,
// proverbs, oracles, visions): one piece's date says nothing of the next.
[[nodiscard]] bool chronologyReadsAsOneAccount(const QString &bookId);

// The dated passage a verse is read under. The dated passages cover episodes,
// not every verse: in a book that is one account, a verse outside them stands
// with the last passage of its book that ended before it, and the verses
// before the book's first passage (a genealogy, a preface) with that first
// one. In a collection a verse outside its own dated passage is undated.
[[nodiscard]] std::optional<Pericope> chronologyPassageReadAt(const ChronologyIndex &index, const QString &bookId,
                                                              int chapter, int verse);

} // namespace lectorio
