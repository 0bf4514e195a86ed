#pragma once

// The values a translation chooser closes with: a bare id, "::second:" + id,
// "::pair:" + primary + "|" + second, or "::copyrights".

#include "models/bible/translation_pair.h"

#include <QString>

#include <optional>

namespace lectorio {

inline constexpr QLatin1StringView kSecondSelectionPrefix{"::second:"};
inline constexpr QLatin1StringView kPairSelectionPrefix{"::pair:"};
inline constexpr QLatin1StringView kCopyrightsSelection{"::copyrights"};

[[nodiscard]] QString secondTranslationSelection(const QString &id);
[[nodiscard]] QString translationPairSelection(const TranslationPair &pair);
// Exactly two non-empty parts after "::pair:", taken as they stand.
[[nodiscard]] std::optional<TranslationPair> parseTranslationPairSelection(const QString &value);

} // namespace lectorio
