#pragma once

// The desktop's recorder over Qt Multimedia: the default audio input into a
// media recorder.

#include "platform/audio_recorder.h"

#include <memory>

namespace lectorio {

[[nodiscard]] std::unique_ptr<AudioRecorder> createMediaAudioRecorder();

} // namespace lectorio
