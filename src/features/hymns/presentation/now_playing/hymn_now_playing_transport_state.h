#pragma once

// What a now-playing transport shows and does: the player's values and its
// own actions, so no control reaches the player by another road.

#include "services/hymns/playback/hymn_track.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;

struct HymnTransportState {
    std::optional<HymnTrack> track;
    bool playing = false;
    std::chrono::milliseconds position{0};
    std::chrono::milliseconds duration{0};
    std::function<void()> togglePlayPause;
    std::function<void(std::chrono::milliseconds)> seek;
    std::function<void(QString)> selectInstrument;
};

// The player's values now, across every verse pass, with its actions.
[[nodiscard]] HymnTransportState transportStateOf(QPointer<HymnAudioPlaybackStore> player);

// The player's local copy of the current track's artwork, when its address may be loaded.
[[nodiscard]] std::optional<QString> nowPlayingArtworkFile(const HymnAudioPlaybackStore &player);

} // namespace lectorio
