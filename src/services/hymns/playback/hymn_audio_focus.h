#pragma once

// Only one of the program's players sounds at a time: whichever starts
// playing pauses every other registered player.

#include <QList>

#include <functional>

namespace lectorio {

class HymnAudioFocus final {
public:
    [[nodiscard]] static HymnAudioFocus &instance();

    // Replaces a callback registered earlier for the same owner.
    void registerOwner(const void *owner, std::function<void()> pause);
    void unregister(const void *owner);
    // Pauses every registered owner but the claimant, in registration order.
    void claim(const void *claimant);

private:
    struct Entry {
        const void *owner;
        std::function<void()> pause;
    };
    QList<Entry> _owners;
};

} // namespace lectorio
