// Seeking of the app-wide player: absolute (across verse passes), relative
// inside the current item, and to the start of a queue item.

#include "services/hymns/playback/hymn_audio_playback_store.h"

#include "platform/audio_queue_player.h"

#include <QPointer>

namespace lectorio {

QCoro::Task<> HymnAudioPlaybackStore::seek(Duration target)
{
    if (!_currentTrack)
        co_return;
    QPointer<HymnAudioPlaybackStore> self(this);
    const bool acrossVerses = co_await _seekAcrossVerses(target.count());
    if (!self || acrossVerses)
        co_return;
    co_await self->_player->seek(target.count());
}

QCoro::Task<> HymnAudioPlaybackStore::seekBy(Duration offset)
{
    if (!_currentTrack)
        co_return;
    qint64 target = std::max<qint64>(_rawPositionMs + offset.count(), 0);
    if (_rawDurationMs > 0 && target > _rawDurationMs)
        target = _rawDurationMs;
    co_await _player->seek(target);
}

QCoro::Task<> HymnAudioPlaybackStore::seekToQueueIndex(int index)
{
    if (!_currentTrack || !_currentTrack->isQueue() || index < 0 || index >= _currentTrack->sources.size())
        co_return;
    co_await _player->seek(0, index);
}

} // namespace lectorio
