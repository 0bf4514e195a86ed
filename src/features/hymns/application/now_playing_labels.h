#pragma once

// The words the now-playing panel and the audio toaster show for a track.

#include "services/hymns/playback/hymn_track.h"
#include "models/hymns/hymn_scripture_ref.h"

#include <QList>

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

// The hymn's references in library order, each later one with an earlier's
// book, start chapter and start verse left out.
[[nodiscard]] QList<HymnScriptureRef> hymnMetaRefs(const QList<HymnScriptureRef> &all, const QString &hymnId);
// "<book> 23", "<book> 23:1", "<book> 23:1-6" (the end only when it differs from the start).
[[nodiscard]] QString hymnRefLabel(const HymnScriptureRef &ref);

} // namespace lectorio
