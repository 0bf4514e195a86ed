#pragma once

// A text hash that is the same on every run and machine (qHash is seeded per
// run): daily picks and quiz seeds are drawn from it.

#include <QString>

namespace lectorio {

// FNV-1a over the UTF-16 code units, each step kept to 31 bits (the empty
// text gives the offset basis itself).
[[nodiscard]] quint32 stableTextHash(const QString &text);

} // namespace lectorio
