#pragma once

// A journey on a machine with an audio device: every player the boot makes
// is a fake that plays nothing but reports where it is.

#include "platform/desktop/media_audio_queue_player.h"
#include "support/fake_audio_queue_player.h"

#include <QList>

namespace lectorio::test {

class FakeAudioDevice final {
public:
    FakeAudioDevice()
    {
        setMediaAudioQueuePlayerFactoryForTesting([this] {
            auto player = std::make_unique<FakeAudioQueuePlayer>();
            players.append(player.get());
            return player;
        });
    }
    ~FakeAudioDevice() { setMediaAudioQueuePlayerFactoryForTesting({}); }
    FakeAudioDevice(const FakeAudioDevice &) = delete;
    FakeAudioDevice &operator=(const FakeAudioDevice &) = delete;

    // Every player made, oldest first; they live as long as the boot.
    QList<FakeAudioQueuePlayer *> players;
};

} // namespace lectorio::test
