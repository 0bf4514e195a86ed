#pragma once

// The words the now-playing panel and the audio toaster show for a track.

#include "features/hymns/application/hymn_track.h"

#include <QString>

#include <optional>

namespace lectorio {

// "Chapter <first + i>" for a Bible queue, "Section <i+1> of <n>" for the
// others, the index clamped to the sources; none without sources.
[[nodiscard]] std::optional<QString> nowPlayingPositionLabel(const HymnTrack &track, int queueIndex);

// "A.I. - rendered choir" for the choir; the instrument when the track has
// fewer than two recordings; otherwise none.
[[nodiscard]] std::optional<QString> toasterSourceText(const HymnTrack &track);

// Whether an artwork reference may be loaded: a web address over http or
// https, or one of the program's own assets.
[[nodiscard]] bool isLoadableArtworkReference(const QString &reference);

} // namespace lectorio
