// Speech rate of the app-wide player: hymns always play at 1.0, every other
// kind at the rate the listener chose, kept for the next narration.

#include "services/hymns/playback/hymn_audio_playback_store.h"

#include "platform/audio_queue_player.h"

#include <algorithm>

namespace lectorio {

namespace {

bool isHymnTrack(const std::optional<HymnTrack> &track) { return track && track->kind == QLatin1String("hymn"); }

} // namespace

double HymnAudioPlaybackStore::speed() const { return isHymnTrack(_currentTrack) ? 1.0 : _speechRate; }

QCoro::Task<> HymnAudioPlaybackStore::setSpeed(double rate)
{
    const double clamped = std::clamp(rate, 0.5, 3.0);
    if (clamped == _speechRate)
        co_return;
    _speechRate = clamped;
    Q_EMIT changed();
    co_await _player->setSpeed(isHymnTrack(_currentTrack) ? 1.0 : clamped);
}

QCoro::Task<> HymnAudioPlaybackStore::_applyRateFor(HymnTrack track)
{
    const double target = track.kind == QLatin1String("hymn") ? 1.0 : _speechRate;
    if (_player->speed() != target)
        co_await _player->setSpeed(target);
}

} // namespace lectorio
