#pragma once

// How every text view applies the chosen reading font to a text style.

#include "platform/licence_registry.h"

#include <QFont>
#include <QString>

#include <optional>

namespace lectorio {

// The text weight whose value is `weight` (100 to 900 in steps of 100), else normal.
[[nodiscard]] QFont::Weight readingFontWeight(int weight);
// The style with the family applied over it (all its other attributes kept),
// after the weight when one is given. "system" and an empty family keep the
// platform's font; a family that cannot be loaded leaves the style as it is.
[[nodiscard]] QFont applyReadingFont(const QString &family, QFont style, std::optional<int> weight = std::nullopt);
// The reading font for original-language text, when the family covers it.
[[nodiscard]] QFont applyOriginalLanguageFont(const QString &family, QFont style);
// Registers the family before the first text view needs it.
void warmReadingFont(const QString &family, int weight);
// Starts registering the family's files on a pool thread, for the warming
// or the first text view to find done.
void loadReadingFontAside(const QString &family);
// The licence of each reading font family that ships with the program.
[[nodiscard]] QList<LicenceEntry> readingFontLicences();

} // namespace lectorio
