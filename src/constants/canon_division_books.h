#pragma once

// The division table by name and in canon order.

#include "constants/canon_divisions.h"

#include <QString>
#include <QStringList>

namespace lectorio {

// The enumerator's name, as "pentateuch" or "wisdomPoetry".
[[nodiscard]] QString canonDivisionName(BibleCanonDivision division);
// The 66 book ids of the division table, in canon order.
[[nodiscard]] const QStringList &canonDivisionBookIds();

} // namespace lectorio
