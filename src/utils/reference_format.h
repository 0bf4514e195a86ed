#pragma once

#include <QString>

namespace lectorio {

struct BiblePassage;

// "Romans 8:28-30": the passage's book as stored, chapter, start verse and end verse if any.
[[nodiscard]] QString formatReference(const BiblePassage &passage);
// The same with the book abbreviated ("Rom 8:28-30").
[[nodiscard]] QString formatReferenceShort(const BiblePassage &passage);
// A free reference label with its book part abbreviated when the whole part
// before the last space is a known book name ("1 Samuel 3:4-10" -> "1 Sam 3:4-10").
[[nodiscard]] QString abbreviateReferenceLabel(const QString &label);
// The short form of an English book display name; exact match, else the name unchanged.
[[nodiscard]] QString abbreviateBookName(const QString &name);

} // namespace lectorio
