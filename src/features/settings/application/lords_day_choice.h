#pragma once

// The three Lord's Day windows the reminders page offers, by their option
// values "sunday", "evening" and "off".

#include "models/confessions/lords_day_window.h"

#include <QString>

namespace lectorio {

// "evening" for an enabled evening-to-evening window, "sunday" for another
// enabled one, "off" for a disabled one.
[[nodiscard]] QString lordsDayChoiceOf(const LordsDayWindow &window);
// The window a choice stands for; "off" is the Sunday window switched off.
[[nodiscard]] LordsDayWindow lordsDayWindowFor(const QString &choice, const LordsDayWindow &current);
// "Sat eve – Sun eve", "Sunday (all day)" or "Off".
[[nodiscard]] QString lordsDayWindowLabel(const LordsDayWindow &window);

} // namespace lectorio
