#pragma once

// What the player is given for a track: one source, or a queue of sources,
// each tagged with the media item of the now-playing display.

#include "platform/audio_queue_player.h"

#include <QUrl>

#include <optional>

namespace lectorio {

struct HymnTrack;

// A web address as it is; "file:" as a file address; any other text a file path.
[[nodiscard]] QUrl audioSourceUrl(const QString &source);

// The single source of `audioUri`.
[[nodiscard]] QList<AudioSource> hymnSource(const HymnTrack &track, const std::optional<QUrl> &artwork);
// One source per entry of `sources`; a Bible reading's items are numbered by chapter.
[[nodiscard]] QList<AudioSource> queueSource(const HymnTrack &track, const std::optional<QUrl> &artwork);

} // namespace lectorio
