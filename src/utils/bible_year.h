#pragma once

// Years on the chronology's backward scale: n > 0 is n BC, 0 and -n are AD
// (0 and -1 both read as AD 1), so a larger number is an earlier year.

#include <QString>

namespace lectorio {

[[nodiscard]] QString formatBibleYear(double year);
[[nodiscard]] QString formatBibleYearRange(int first, int last);

} // namespace lectorio
