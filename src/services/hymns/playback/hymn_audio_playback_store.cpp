/*
 * Drives one audio player for hymns and queued readings and holds the state shown for it: track,
 * position, duration and queue index. Commands go to the player, whose signals come back through
 * the on... handlers, which update that state and emit changed(). Positions, durations and
 * completions also pass through the verse looper, which can hold back a position or take over a
 * completion. Starting and stopping suspend, so each raises _generation, and a resumed coroutine
 * that finds itself overtaken or the store gone leaves the state alone.
 */
#include "services/hymns/playback/hymn_audio_playback_store.h"

#include "services/hymns/playback/hymn_artwork_cache.h"
#include "services/hymns/playback/hymn_audio_focus.h"
#include "services/hymns/playback/hymn_audio_log.h"
#include "services/hymns/playback/hymn_audio_playback_sources.h"
#include "services/hymns/playback/hymn_playback_review_delight.h"
#include "services/hymns/playback/hymn_verse_looper.h"
#include "platform/audio_queue_player.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "platform/desktop/mpris_now_playing.h"
#include "platform/preference_store.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {

HymnAudioPlaybackStore::HymnAudioPlaybackStore(std::unique_ptr<AudioQueuePlayer> player, PreferenceStore *preferences,
                                               QString artworkFolder, QObject *parent)
    : QObject(parent),
      _player(player ? std::move(player) : createMediaAudioQueuePlayer()),
      _preferenceStore(preferences),
      _artwork(std::make_unique<HymnArtworkCache>(std::move(artworkFolder)))
{
    startDetached(_artwork->loadFallback());
    // The callback holds the bare player pointer, so it must be unregistered before the player is
    // destroyed.
    HymnAudioFocus::instance().registerOwner(this, [player = _player.get()] { startDetached(player->pause()); });
    connect(_player.get(), &AudioQueuePlayer::playingChanged, this, &HymnAudioPlaybackStore::onPlaying);
    connect(_player.get(), &AudioQueuePlayer::positionChanged, this, &HymnAudioPlaybackStore::onPosition);
    connect(_player.get(), &AudioQueuePlayer::durationChanged, this, &HymnAudioPlaybackStore::onDuration);
    connect(_player.get(), &AudioQueuePlayer::currentIndexChanged, this, &HymnAudioPlaybackStore::onCurrentIndex);
    connect(_player.get(), &AudioQueuePlayer::processingStateChanged, this, [this](AudioProcessingState state) {
        if (state == AudioProcessingState::completed)
            onCompleted();
    });
}

// The order matters. The now-playing display is built on the player and the focus callback points
// to it, so both go first; disconnecting then keeps signals sent while the player shuts down from
// reaching a store that is half destroyed.
HymnAudioPlaybackStore::~HymnAudioPlaybackStore()
{
    _nowPlaying.reset();
    _looper.reset();
    HymnAudioFocus::instance().unregister(this);
    disconnect(_player.get(), nullptr, this, nullptr);
    _player.reset();
}

QCoro::Task<> HymnAudioPlaybackStore::initialize()
{
    if (_initialized)
        co_return;
    // Set before anything else, so a second call never publishes the controls twice.
    _initialized = true;
    NowPlayingControls controls;
    // Without a track a play command from the system display is ignored.
    controls.play = [this] {
        if (_currentTrack)
            _player->play();
    };
    controls.pause = [this] { startDetached(_player->pause()); };
    controls.playPause = [this] { startDetached(togglePlayPause()); };
    controls.stop = [this] { startDetached(stopAndClear()); };
    _nowPlaying = publishNowPlaying(*_player, std::move(controls));
}

bool HymnAudioPlaybackStore::isCurrentTrack(const QString &trackId) const
{
    return _currentTrack && _currentTrack->id == trackId;
}

// Gives false when setting the source failed and no later command took over, or when the store was
// gone by the time of that failure. A start that was overtaken gives true, as the newer track is
// the one that counts.
QCoro::Task<bool> HymnAudioPlaybackStore::playTrack(HymnTrack track)
{
    if (_currentTrack && _currentTrack->audioUri == track.audioUri) {
        // The same recording resumes where it is.
        _player->play();
        co_return true;
    }
    // If track B is started while A still waits for its artwork, A holds generation 1 and B has
    // raised it to 2. A then sees that it is stale and returns without giving the player its
    // source.
    const quint64 generation = ++_generation;
    _startFailure.clear();
    _verses().reset();
    // The track is announced before its artwork and source are ready, so listeners show it at
    // once; a failed start takes it back below.
    _currentTrack = track;
    _rawPositionMs = 0;
    _rawDurationMs = 0;
    _queueIndex = 0;
    Q_EMIT changed();

    QPointer<HymnAudioPlaybackStore> self(this);
    const std::optional<QUrl> artwork = co_await _artwork->resolve(track.artwork);
    if (!self || self->_isStale(generation))
        co_return true;
    self->_resolvedArtwork = artwork;
    co_await self->_applyRateFor(track);
    if (!self || self->_isStale(generation))
        co_return true;

    const QList<AudioSource> sources = track.isQueue() ? queueSource(track, self->_art()) : hymnSource(track, self->_art());
    std::exception_ptr failure;
    try {
        co_await self->_player->setSource(sources);
    } catch (...) {
        failure = std::current_exception();
    }
    // The addresses handed to the player, kept so that the log line can strip them from the error
    // text as well.
    const QStringList tried = track.isQueue() ? track.sources : QStringList{track.audioUri};
    if (failure) {
        const QString what = track.isQueue() ? loggableAddresses(tried) : loggableAddress(track.audioUri);
        qWarning().noquote() << "HymnAudioPlaybackStore setSource failed for " + track.kind + " " + track.id + " -> " +
                                    what + ": " + loggableError(describeException(failure), tried);
        if (!self || self->_isStale(generation))
            co_return !self.isNull(); // overtaken: the later track stands
        self->_startFailure = describeException(failure);
        self->_currentTrack.reset();
        Q_EMIT self->changed();
        co_return false;
    }
    if (!self || self->_isStale(generation))
        co_return true;
    // Runs alongside playback, so the sound does not wait for the verse plan. The generation goes
    // with it because the track may change before the plan arrives.
    if (track.kind == QLatin1String("hymn") && track.hymnId)
        startDetached(_loadVersePlan(self, *track.hymnId, generation));
    self->_player->play();
    co_return true;
}

void HymnAudioPlaybackStore::startTrack(HymnTrack track)
{
    // Wraps the bool task in one without a result for startDetached. The task is a parameter, not
    // a capture, so it lives in the coroutine's own frame after the temporary lambda is gone.
    startDetached([](QCoro::Task<bool> starting) -> QCoro::Task<> { (void)co_await std::move(starting); }(
        playTrack(std::move(track))));
}

QCoro::Task<> HymnAudioPlaybackStore::togglePlayPause()
{
    if (!_currentTrack)
        co_return;
    // _isPlaying follows the player's signal, not the last command, so the choice rests on what
    // the player reported.
    if (_isPlaying) {
        co_await _player->pause();
        co_return;
    }
    _player->play();
}

QCoro::Task<> HymnAudioPlaybackStore::stopAndClear()
{
    // Raised before the player stops, so a playTrack still waiting gives up. If a new track starts
    // during the stop, the check below leaves that track's state in place.
    const quint64 generation = ++_generation;
    QPointer<HymnAudioPlaybackStore> self(this);
    co_await _player->stop();
    if (!self || self->_isStale(generation))
        co_return;
    self->_verses().reset();
    self->_currentTrack.reset();
    self->_isPlaying = false;
    self->_rawPositionMs = 0;
    self->_rawDurationMs = 0;
    Q_EMIT self->changed();
}

void HymnAudioPlaybackStore::onPlaying(bool playing)
{
    _isPlaying = playing;
    // Claiming here, on the player's own report, silences the other players whichever way playback
    // was started.
    if (playing)
        HymnAudioFocus::instance().claim(this);
    _verses().onPlaying(playing, _rawPositionMs);
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::onPosition(qint64 positionMs)
{
    // When the looper refuses a position, the stored one stays and listeners hear nothing.
    if (!_verses().onPosition(positionMs))
        return;
    _rawPositionMs = positionMs;
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::onDuration(qint64 durationMs)
{
    // A negative duration is stored as 0, so -1 becomes 0.
    _rawDurationMs = std::max<qint64>(durationMs, 0);
    _verses().onDuration(_rawDurationMs, _rawPositionMs);
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::onCurrentIndex(int index)
{
    // playTrack has already set the index to 0, so a report of the first item causes no extra
    // changed().
    if (index < 0 || index == _queueIndex)
        return;
    _queueIndex = index;
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::onCompleted()
{
    // When the looper handles the end itself, the track is neither counted as completed nor
    // rewound.
    if (_verses().onCompleted())
        return;
    ++_completedCount;
    // The track stays current. Pausing and going back to 0 lets a later play of the same
    // recording, which only resumes the player, start from the beginning.
    startDetached(_player->pause());
    startDetached(_player->seek(0));
    recordPlaybackDelight(_currentTrack ? std::optional<QString>(_currentTrack->kind) : std::nullopt);
    Q_EMIT changed();
}

// The fallback icon loads in the background, so it may arrive after resolve() returned nothing;
// asking again here still picks it up.
std::optional<QUrl> HymnAudioPlaybackStore::_art() const { return _resolvedArtwork ? _resolvedArtwork : _artwork->fallback(); }

// A null store given to the constructor means the shared instance.
PreferenceStore &HymnAudioPlaybackStore::_preferences() const
{
    return _preferenceStore ? *_preferenceStore : PreferenceStore::instance();
}

} // namespace lectorio
