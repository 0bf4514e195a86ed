#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// A hymn, confession or letter narration that played to its end is a moment
// at which a review may be invited; other kinds record nothing.
void recordPlaybackDelight(const std::optional<QString> &kind);

} // namespace lectorio
