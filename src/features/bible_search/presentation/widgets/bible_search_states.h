#pragma once

// How the search panel names translations and counts things.

#include <QString>

namespace lectorio {

// The catalogue abbreviation ("KJV"), else the id as it is.
[[nodiscard]] QString searchAbbreviation(const QString &translationId);
// The catalogue abbreviation, else the upper-cased id.
[[nodiscard]] QString searchLabel(const QString &translationId);
// The catalogue's full name, else the upper-cased id.
[[nodiscard]] QString searchName(const QString &translationId);
// The catalogue's full name, else the id as it is.
[[nodiscard]] QString searchFullNameOrId(const QString &translationId);

// "1 verse", "1234 verses": plain digits, no separators.
[[nodiscard]] QString countedVerses(qint64 count);
// "1 book", "12 books".
[[nodiscard]] QString countedBooks(qint64 count);
// "31,102": a comma before every group of three digits from the right.
[[nodiscard]] QString withThousandsSeparators(qint64 value);

} // namespace lectorio
