#pragma once

// Built into its own library with QtMultimedia (see sound_effect_player.h).

#include "platform/audio_queue_player.h"

#include <memory>

namespace lectorio {

// An AudioQueuePlayer over QMediaPlayer and QAudioOutput on the FFmpeg media
// backend. With no audio output device setSource fails with "no audio output
// device" instead of handing the backend a source it cannot play.
[[nodiscard]] std::unique_ptr<AudioQueuePlayer> createMediaAudioQueuePlayer();

// True when the system offers at least one audio output.
[[nodiscard]] bool hasAudioOutputDevice();

} // namespace lectorio
