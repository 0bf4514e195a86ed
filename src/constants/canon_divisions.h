#pragma once

#include <QString>

namespace lectorio {

enum class BibleCanonDivision {
    pentateuch,
    historical,
    wisdomPoetry,
    majorProphets,
    minorProphets,
    gospelsAndActs,
    paulineEpistles,
    generalEpistles,
    other,
};

[[nodiscard]] QString canonDivisionLabel(BibleCanonDivision division);
[[nodiscard]] int canonDivisionOrder(BibleCanonDivision division);
// 0 Old Testament, 1 New Testament, 2 neither.
[[nodiscard]] int canonDivisionGroup(BibleCanonDivision division);

// The division of a book id, compared in lower case; other for any id outside the 66 books.
[[nodiscard]] BibleCanonDivision divisionForBookId(const QString &bookId);

} // namespace lectorio
