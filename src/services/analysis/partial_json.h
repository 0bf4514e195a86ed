#pragma once

// Reads the fields that have arrived of a JSON object still streaming in.

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// The largest object readable from `text`, the beginning of one JSON object
// cut anywhere (text before its first "{" is ignored); none when nothing can
// be read.
[[nodiscard]] std::optional<Json> parsePartialJsonMap(const QString &text);

// A copy of an analysis object without the list entries that are still half
// written: an entry shows once the key that completes it has arrived. Taken
// by value so that a reading made only to be filtered is moved, not copied.
[[nodiscard]] Json filterPartialAnalysis(Json map);

namespace partial_json {

// The text with its open string and containers closed and a dangling comma or
// key removed; none when it closes more than it opened.
[[nodiscard]] std::optional<QString> _close(const QString &text);
// The index of the last ",", "{" or "[" after the first character; 0 when none.
[[nodiscard]] qsizetype _lastBoundary(const QString &text);

} // namespace partial_json
} // namespace lectorio
