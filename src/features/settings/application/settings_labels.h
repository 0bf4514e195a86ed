#pragma once

// The value texts the settings pages show, kept apart from the views so that
// their rounding and fallbacks are plain to test.

#include "services/settings/reading_preferences_store.h"

#include <QLocale>
#include <QString>

namespace lectorio {

// "Font Size: 17pt": the size rounded to a whole number, halves away from zero.
[[nodiscard]] QString fontSizeLabel(double size);
// "Music Sheet Zoom: 125%".
[[nodiscard]] QString scoreZoomLabel(double zoom);
// 400 "Regular", 500 "Medium", 600 "Semibold", 700 "Bold", else the number.
[[nodiscard]] QString fontWeightLabel(int weight);
// The catalogue's abbreviation, else the id in upper case.
[[nodiscard]] QString bibleVersionLabel(const QString &translationId);
// "Never", "On Scroll", "Always".
[[nodiscard]] QString hideMenuLabel(HideMenuBarMode mode);

} // namespace lectorio
