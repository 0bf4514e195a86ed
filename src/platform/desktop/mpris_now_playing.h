#pragma once

// Built into its own library with QtDBus (see sound_effect_player.h).

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace lectorio {

class AudioQueuePlayer;

// What the desktop's media keys and now-playing applets may ask of the player.
struct NowPlayingControls {
    std::function<void()> play;
    std::function<void()> pause;
    std::function<void()> playPause;
    std::function<void()> stop;
};

// Publishes the player on the session bus as an MPRIS media player (the
// current item's title, artist and artwork, "Playing", "Paused" or "Stopped",
// and Play, Pause, PlayPause and Stop). Gives nothing without a session bus
// or when the name cannot be taken; the returned object unpublishes on
// destruction.
[[nodiscard]] std::unique_ptr<QObject> publishNowPlaying(AudioQueuePlayer &player, NowPlayingControls controls);

// The bus name the program takes: "org.mpris.MediaPlayer2.lectorio" plus ".instance" and the process id.
[[nodiscard]] QString nowPlayingBusName();

} // namespace lectorio
