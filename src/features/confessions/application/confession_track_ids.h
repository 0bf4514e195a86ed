#pragma once

// The player's track id of a confession narration: "confession:" + the
// document id, with "::modern" when the queue holds the modern wording.

#include <QString>

#include <optional>

namespace lectorio {

[[nodiscard]] QString confessionTrackId(const QString &documentId, bool modern = false);
// The document's track in either wording; another id with the same start is not.
[[nodiscard]] bool isConfessionTrack(const std::optional<QString> &trackId, const QString &documentId);
[[nodiscard]] QString confessionDocIdFromTrackId(const QString &trackId);
[[nodiscard]] bool isModernConfessionTrack(const QString &trackId);

} // namespace lectorio
