#pragma once

// The field rules every analysis answer shares: trimmed texts that fail the
// reading when another JSON type stands there, lists that are read only when
// they are lists, and evidence values written as text.

#include "utils/json.h"

#include <QString>

#include <string_view>

namespace lectorio::analysis_json {

// The string under key, trimmed; absent or null is empty; another type fails.
[[nodiscard]] QString trimmedText(const Json &object, std::string_view key);

// The list under key; nullptr when absent or of another type.
[[nodiscard]] const Json *listAt(const Json &object, std::string_view key);

// The evidence object of an answer; nullptr when absent or null, another type fails.
[[nodiscard]] const Json *evidenceOf(const Json &answer);

// One evidence value as text: a list's elements joined with ", ", any other
// value its text, trimmed; absent or null is empty.
[[nodiscard]] QString evidenceText(const Json *evidence, std::string_view key);

} // namespace lectorio::analysis_json
