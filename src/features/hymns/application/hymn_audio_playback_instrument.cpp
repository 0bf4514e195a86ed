// Switching a hymn to another instrument's recording at the same place.

#include "services/hymns/playback/hymn_audio_playback_store.h"

#include "services/hymns/playback/hymn_audio_log.h"
#include "services/hymns/playback/hymn_audio_playback_sources.h"
#include "features/hymns/application/hymn_instruments.h"
#include "platform/audio_queue_player.h"
#include "platform/preference_store.h"
#include "utils/async.h"

#include <QDebug>
#include <QPointer>

namespace lectorio {

// Shows the new instrument at once, then loads its recording at the old position and resumes only
// if the hymn was playing.
QCoro::Task<> HymnAudioPlaybackStore::selectInstrument(QString name)
{
    if (!_currentTrack || !_currentTrack->instrumentUrls.contains(name) || _currentTrack->instrument == name)
        co_return;
    // Position and play state are read before the new source is loaded, since loading may change
    // both.
    const qint64 positionMs = _rawPositionMs;
    const bool wasPlaying = _isPlaying;
    _currentTrack = _currentTrack->copyWith(_currentTrack->instrumentUrls.value(name), name);
    Q_EMIT changed();
    if (isRememberedHymnInstrument(name)) {
        try {
            // Failing to store the preference is only logged; the switch itself goes on.
            _preferences().setString(QStringLiteral("hymn_preferred_instrument"), name);
        } catch (const std::exception &error) {
            qWarning().noquote() << "HymnAudioPlaybackStore instrument not remembered:" << error.what();
        }
    }
    // A newer generation marks earlier loads as stale. If another one starts while this one waits,
    // the check after the await ends this call before it can start playback.
    const quint64 generation = ++_generation;
    const HymnTrack track = *_currentTrack;
    // The store may be destroyed during the await, so afterwards members are reached only through
    // self, and the failure log uses locals alone.
    QPointer<HymnAudioPlaybackStore> self(this);
    std::exception_ptr failure;
    try {
        co_await _player->setSource(hymnSource(track, _art()), positionMs);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qWarning().noquote() << "HymnAudioPlaybackStore instrument switch failed: " +
                                    loggableError(describeException(failure), {track.audioUri});
        co_return;
    }
    if (!self || self->_isStale(generation))
        co_return;
    if (wasPlaying)
        self->_player->play();
}

} // namespace lectorio
