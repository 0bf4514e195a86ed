#pragma once

// Built into its own library with QtMultimedia (see sound_effect_player.h).

#include "platform/audio_queue_player.h"

#include <functional>
#include <memory>

namespace lectorio {

// An AudioQueuePlayer over QMediaPlayer and QAudioOutput on the FFmpeg media
// backend. With no audio output device setSource fails with "no audio output
// device" instead of handing the backend a source it cannot play.
[[nodiscard]] std::unique_ptr<AudioQueuePlayer> createMediaAudioQueuePlayer();

// Tests over the real boot, which must reach no audio device, have the
// players made by createMediaAudioQueuePlayer made by this; none: the media player.
void setMediaAudioQueuePlayerFactoryForTesting(std::function<std::unique_ptr<AudioQueuePlayer>()> factory);

// True when the system offers at least one audio output.
[[nodiscard]] bool hasAudioOutputDevice();

} // namespace lectorio
