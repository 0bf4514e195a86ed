// Verse playback of the app-wide player: the looper of one-verse hymn
// recordings and the figures across all passes that the views show.

#include "services/hymns/playback/hymn_audio_playback_store.h"

#include "features/hymns/application/hymn_score_map_loader.h"
#include "services/hymns/playback/hymn_verse_looper.h"
#include "platform/audio_queue_player.h"

namespace lectorio {

// Builds the looper on first use; until then the figures below come straight from the player's raw
// values. The seek and play actions hold a plain pointer to the player, so the player must stay
// the same object for as long as the looper can call them.
HymnVerseLooper &HymnAudioPlaybackStore::_verses()
{
    if (!_looper) {
        HymnVerseLooper::Actions actions;
        actions.seek = [player = _player.get()](qint64 positionMs) { return player->seek(positionMs); };
        actions.play = [player = _player.get()] { player->play(); };
        actions.onJump = [this] {
            // Set at once, so views show the start of the recording without waiting for the player
            // to report it.
            _rawPositionMs = 0;
            Q_EMIT changed();
        };
        actions.onChange = [this] { Q_EMIT changed(); };
        _looper = std::make_unique<HymnVerseLooper>(std::move(actions));
    }
    return *_looper;
}

// Converts the position inside the recording into one across all passes. With a verse plan the
// looper's file length is the basis, otherwise the raw duration.
HymnAudioPlaybackStore::Duration HymnAudioPlaybackStore::position() const
{
    if (!_looper)
        return Duration(_rawPositionMs);
    return Duration(_looper->passes().position(_rawPositionMs, _looper->passes().plan() ? _looper->fileDurationMs()
                                                                                          : _rawDurationMs));
}

HymnAudioPlaybackStore::Duration HymnAudioPlaybackStore::duration() const
{
    if (!_looper || !_looper->passes().plan())
        return Duration(_rawDurationMs);
    return Duration(_looper->passes().duration(_looper->fileDurationMs()));
}

int HymnAudioPlaybackStore::verse() const { return _looper ? _looper->passes().verse() : 1; }

int HymnAudioPlaybackStore::verses() const { return _looper ? _looper->passes().verses() : 1; }

// Returns true when the looper could place the target and the seek was done here; false tells
// seek() to do a plain one. The target counts across all passes, while the located value is a
// position inside the recording.
QCoro::Task<bool> HymnAudioPlaybackStore::_seekAcrossVerses(qint64 targetMs)
{
    const auto located = _verses().locate(targetMs);
    if (!located)
        co_return false;
    _rawPositionMs = *located;
    Q_EMIT changed();
    co_await _player->seek(*located);
    co_return true;
}

// Reaches the store only through self, because it may be gone once the score map has loaded.
QCoro::Task<> HymnAudioPlaybackStore::_loadVersePlan(QPointer<HymnAudioPlaybackStore> self, QString hymnId,
                                                     quint64 generation)
{
    const std::optional<HymnScoreMap> map = co_await loadHymnScoreMap(hymnId);
    // Besides a destroyed store, this drops a map that arrives after playback moved on, so one
    // hymn's plan is never applied to another.
    if (!map || !self || self->_isStale(generation) || !self->_currentTrack || self->_currentTrack->hymnId != hymnId)
        co_return;
    self->_verses().setMap(map, self->_rawPositionMs);
}

} // namespace lectorio
