#pragma once

// The keys feature telemetry counts under: a screen key per location, found
// through one prefix table, and event keys made of a screen key and an action.

#include <QString>

#include <optional>

namespace lectorio {

// 1 to 40 characters: a lower-case letter, then lower-case letters, digits or "_".
[[nodiscard]] bool isValidFeatureKey(const QString &key);
// The screen in front at location (path with optional query and fragment);
// none for the welcome carousel and for a path no key can be made of.
[[nodiscard]] std::optional<QString> featureScreenKey(const QString &location);
// screenKey + "_" + action for the actions "tap" and "done", when that is a valid key.
[[nodiscard]] std::optional<QString> featureEventKey(const QString &screenKey, const QString &action);
// A valid key ending in "_tap" or "_done" after at least one character.
[[nodiscard]] bool isFeatureEventKey(const QString &key);

} // namespace lectorio
