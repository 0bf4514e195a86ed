/*
 * Holds one pause callback per owner, identified only by its address. A player registers once,
 * claims whenever it starts to sound, and must unregister before whatever its callback uses is
 * destroyed. No current holder is stored; a claim simply calls the other callbacks.
 */
#include "services/hymns/playback/hymn_audio_focus.h"

namespace lectorio {

HymnAudioFocus &HymnAudioFocus::instance()
{
    static HymnAudioFocus focus;
    return focus;
}

void HymnAudioFocus::registerOwner(const void *owner, std::function<void()> pause)
{
    for (Entry &entry : _owners) {
        if (entry.owner == owner) {
            entry.pause = std::move(pause);
            return;
        }
    }
    _owners.append({owner, std::move(pause)});
}

void HymnAudioFocus::unregister(const void *owner)
{
    _owners.removeIf([owner](const Entry &entry) { return entry.owner == owner; });
}

void HymnAudioFocus::claim(const void *claimant)
{
    // A callback may unregister its owner: walk a copy.
    const QList<Entry> owners = _owners;
    for (const Entry &entry : owners)
        if (entry.owner != claimant && entry.pause)
            entry.pause();
}

} // namespace lectorio
