/*
 * Turns the player's reports into a place on the score. Each change of the store runs _onStore,
 * which fetches the score of a new hymn and then recomputes the cursor; between reports the ticker
 * calls _applyPosition to keep it moving. Both paths use the last reported position and its time,
 * so recomputeCursor updates that pair before applying it. _pendingHymnId marks the latest request
 * and decides whether a finished load may still change the score.
 */
#include "features/hymns/application/hymn_score_sync.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "services/bible/translation_ids.h"
#include "utils/async.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace lectorio {

HymnScoreSync::HymnScoreSync(HymnAudioPlaybackStore &player, ScoreLoader load, Clock clock, QObject *parent)
    : QObject(parent), _player(&player), _loadScore(std::move(load)), _clock(std::move(clock)),
      _passFraction(new HymnScoreFraction(0.0, this))
{
    _stopwatch.start();
    if (!_loadScore)
        _loadScore = [](QString id) { return HymnScores::loadHymnScore(std::move(id)); };
    connect(&player, &HymnAudioPlaybackStore::changed, this, &HymnScoreSync::_onStore);
    // A track may already be set, and nothing would report it until the store's next change.
    _onStore();
}

HymnScoreSync::~HymnScoreSync()
{
    if (_ticker)
        _ticker->stop();
}

void HymnScoreSync::_onStore()
{
    if (!_player)
        return;
    const std::optional<HymnTrack> &track = _player->currentTrack();
    // A hymn already requested is not fetched again, even if its load gave nothing. QCoro starts
    // the task at once, so _pendingHymnId is set before the next report.
    if (track && track->kind == QStringLiteral("hymn") && track->hymnId && track->hymnId != _pendingHymnId)
        startDetached(fetchScore(*track->hymnId));
    recomputeCursor();
}

QCoro::Task<> HymnScoreSync::fetchScore(QString hymnId)
{
    _pendingHymnId = hymnId;
    // The previous hymn's score is not shown under the new one.
    _score = {};
    _loading = true;
    Q_EMIT scoreChanged();
    // This object can be deleted during the wait, so the code after it reaches members only
    // through self.
    const QPointer<HymnScoreSync> self(this);
    const ScoreLoader load = _loadScore;
    HymnScore score;
    // An id that could reach outside its folder loads nothing.
    if (isSafePathId(hymnId)) {
        try {
            QCoro::Task<HymnScore> loading = load(hymnId);
            score = co_await std::move(loading);
        } catch (const std::exception &) {
            score = {};
        }
    }
    // A late answer for an earlier hymn is dropped.
    if (!self || self->_pendingHymnId != hymnId)
        co_return;
    self->_score = score;
    self->_verseTotal = 1;
    self->_loading = false;
    Q_EMIT self->scoreChanged();
    self->recomputeCursor();
}

void HymnScoreSync::recomputeCursor()
{
    if (!_player)
        return;
    const qint64 position = _player->position().count();
    // The time is taken only when the position moves, so a repeated report does not restart the
    // glide. The initial -1 makes a first report of 0 count as a move.
    if (position != _lastPositionMs) {
        _lastPositionMs = position;
        _lastPositionAt = _now();
    }
    const bool shouldTick = _player->isPlaying() && _score.map && _player->currentTrack();
    if (!_ticker) {
        _ticker = new QTimer(this);
        _ticker->setInterval(kTickMs);
        _ticker->setTimerType(Qt::PreciseTimer);
        connect(_ticker, &QTimer::timeout, this, &HymnScoreSync::_applyPosition);
    }
    if (shouldTick && !_ticker->isActive())
        _ticker->start();
    else if (!shouldTick && _ticker->isActive())
        _ticker->stop();
    _applyPosition();
}

bool HymnScoreSync::isTicking() const { return _ticker && _ticker->isActive(); }

qint64 HymnScoreSync::_positionNowMs() const
{
    const qint64 base = std::max<qint64>(0, _lastPositionMs);
    if (!_player || !_player->isPlaying())
        return base;
    const double ahead = double(_now() - _lastPositionAt) * _player->speed();
    // From 10000 ms at speed 1.5, 200 ms later gives 10300; 400 ms would add 600, which is cut to
    // 450, so the cursor waits at 10450 for the next report.
    return base + std::clamp<qint64>(qint64(std::llround(ahead)), 0, kMaxGlideMs);
}

void HymnScoreSync::_applyPosition()
{
    if (!_player || !_score.map) {
        _passFraction->setValue(0.0);
        return;
    }
    const qint64 audioMs = _player->duration().count();
    if (audioMs <= 0) {
        _passFraction->setValue(0.0);
        return;
    }
    const int passes = _score.map->audioPassesFor(audioMs);
    // The glide can run past the end of the recording, so the position is held within 0 and
    // audioMs.
    const qint64 position = std::clamp<qint64>(_positionNowMs(), 0, audioMs);
    const auto [fraction, pass] = _score.map->resolvePlayback(passes, position, audioMs);
    _passFraction->setValue(fraction);
    // With verses() at 4 the player's own verse count is used; with 1 the verse is the pass within
    // the recording, such as pass 2 of 3.
    const bool looped = _player->verses() > 1;
    const int verse = looped ? _player->verse() : pass;
    const int total = looped ? _player->verses() : passes;
    if (verse == _verse && total == _verseTotal)
        return;
    _verse = verse;
    _verseTotal = total;
    Q_EMIT verseChanged();
}

} // namespace lectorio
