#pragma once

#include <QString>

namespace lectorio {

// Plays one short sound file at a time. Failures are silent: a missing file
// or an absent audio device just plays nothing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void stop() = 0;
    virtual void play(const QString &filePath) = 0;
    // True while the file last given to play is still being read.
    [[nodiscard]] virtual bool isLoading() const { return false; }
};

} // namespace lectorio
