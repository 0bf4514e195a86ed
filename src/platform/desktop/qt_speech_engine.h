#pragma once

// The platform's text-to-speech engine through QtTextToSpeech.

#include "platform/speech_engine.h"

#include <memory>

namespace lectorio {

[[nodiscard]] std::unique_ptr<SpeechEngine> createPlatformSpeechEngine();
// Qt's rate (-1 to 1, 0 normal) of a rate on the engine's 0-to-1 scale.
[[nodiscard]] double qtSpeechRate(double rate);

} // namespace lectorio
