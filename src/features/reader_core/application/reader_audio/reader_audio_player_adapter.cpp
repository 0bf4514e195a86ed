/*
 * Passes the port's calls on to a player, a cursor and a listening store, each held by a guarded
 * pointer. Once one of them is destroyed, its queries give an empty, zero or false answer and its
 * commands do nothing. Signals travel the other way: the cursor's changes are relayed as they
 * come, while the player's are compared with the last playback key and passed on only when that
 * key differs.
 */
#include "features/reader_core/application/reader_audio/reader_audio_player_adapter.h"

#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_listen_store.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_track.h"
#include "utils/async.h"

namespace lectorio {

ReaderAudioPlayerAdapter::ReaderAudioPlayerAdapter(HymnAudioPlaybackStore &player, BibleAudioCursorController &cursor,
                                                   BibleListenStore &listen, QObject *parent)
    : ReaderAudioPort(parent), _player(&player), _cursor(&cursor), _listen(&listen), _lastKey(_playbackKey())
{
    // The state found at construction is already in _lastKey, so it raises no playbackChanged; a
    // listener that needs it has to ask.
    connect(&player, &HymnAudioPlaybackStore::changed, this, &ReaderAudioPlayerAdapter::_onPlayer);
    connect(&cursor, &BibleAudioCursorController::changed, this, &ReaderAudioPort::soundingVerseChanged);
}

std::optional<ReaderAudioTrack> ReaderAudioPlayerAdapter::currentTrack() const
{
    if (!_player || !_player->currentTrack())
        return std::nullopt;
    const HymnTrack &track = *_player->currentTrack();
    // Id and kind are copied, so the result stays valid after the player moves to another track.
    return ReaderAudioTrack{track.id, track.kind};
}

// Zero is also the answer without a player, so it does not prove that a queue exists.
int ReaderAudioPlayerAdapter::queueIndex() const { return _player ? _player->queueIndex() : 0; }

bool ReaderAudioPlayerAdapter::durationKnown() const { return _player && _player->duration().count() > 0; }

void ReaderAudioPlayerAdapter::seek(Duration position)
{
    // The player's seek is a task; this returns without waiting for it to finish.
    if (_player)
        startDetached(_player->seek(position));
}

std::optional<int> ReaderAudioPlayerAdapter::soundingVerse() const
{
    return _cursor ? _cursor->activeVerse() : std::nullopt;
}

std::optional<BiblePlayingChapter> ReaderAudioPlayerAdapter::playing() const
{
    return _cursor ? _cursor->playing() : std::nullopt;
}

bool ReaderAudioPlayerAdapter::isActiveVerse(const QString &bookId, int chapter, const QString &translation,
                                             int verse) const
{
    return _cursor && _cursor->isActiveVerse(bookId, chapter, translation, verse);
}

std::optional<ReaderAudioPort::Duration> ReaderAudioPlayerAdapter::positionForVerse(const QString &bookId,
                                                                                    int chapter,
                                                                                    const QString &translation,
                                                                                    int verse) const
{
    return _cursor ? _cursor->positionForVerse(bookId, chapter, translation, verse) : std::nullopt;
}

QCoro::Task<std::optional<ReaderAudioPort::Duration>>
ReaderAudioPlayerAdapter::timedPositionFor(QString bookId, int chapter, QString translation, int verse)
{
    // A local guarded pointer and strings held by value mean that nothing after this line uses the
    // adapter, which may be destroyed during the wait.
    QPointer<BibleAudioCursorController> cursor = _cursor;
    if (!cursor)
        co_return std::nullopt;
    co_return co_await cursor->timedPositionFor(std::move(bookId), chapter, std::move(translation), verse);
}

void ReaderAudioPlayerAdapter::requestChapter(int chapter)
{
    if (_listen)
        _listen->requestChapter(chapter);
}

void ReaderAudioPlayerAdapter::setListening(bool listening)
{
    if (_listen)
        _listen->setListening(listening);
}

ReaderAudioPlayerAdapter::PlaybackKey ReaderAudioPlayerAdapter::_playbackKey() const
{
    PlaybackKey key;
    if (const std::optional<ReaderAudioTrack> track = currentTrack())
        key.trackId = track->id;
    key.queueIndex = queueIndex();
    key.durationKnown = durationKnown();
    return key;
}

void ReaderAudioPlayerAdapter::_onPlayer()
{
    const PlaybackKey key = _playbackKey();
    // The player also signals changes the key does not cover. A duration going from 0 to 5000 ms
    // flips durationKnown and is passed on; one going from 5000 to 6000 ms is not.
    if (key == _lastKey)
        return;
    // Stored before the signal, so a listener that sets off another player change is compared with
    // the new key.
    _lastKey = key;
    Q_EMIT playbackChanged();
}

} // namespace lectorio
