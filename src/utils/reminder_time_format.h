#pragma once

// A reminder's time of day as the user's locale writes it, to the minute.

#include <QLocale>
#include <QString>

namespace lectorio {

// The locale's short time format without seconds (some locales, C among
// them, carry them): a reminder is set to the minute.
[[nodiscard]] QString reminderTimeFormat(const QLocale &locale = QLocale::system());
// Minutes after midnight as a time of day in that format.
[[nodiscard]] QString reminderTimeLabel(int minutes, const QLocale &locale = QLocale::system());

} // namespace lectorio
