#pragma once

// Built into its own library with QtMultimedia, so that the rest of core
// never sees its headers.

#include "platform/sound_player.h"

#include <memory>

namespace lectorio {

// A SoundPlayer over QtMultimedia's sound effect.
[[nodiscard]] std::unique_ptr<SoundPlayer> createSoundEffectPlayer();

} // namespace lectorio
