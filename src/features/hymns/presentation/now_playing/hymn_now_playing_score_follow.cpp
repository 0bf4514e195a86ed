/*
 * Listens to the player and turns its position into a score cursor and a verse number. Each change
 * runs _onStore, which fetches the score if the hymn is new and then recomputes the cursor.
 * _fetchedId marks the hymn last asked for, so it both prevents repeated fetches and exposes late
 * answers.
 */
#include "features/hymns/presentation/now_playing/hymn_now_playing_score_follow.h"

#include "features/hymns/application/hymn_audio_playback_store.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "services/bible/translation_ids.h"
#include "utils/async.h"

#include <algorithm>
#include <exception>

namespace lectorio {

HymnNowPlayingScoreFollow::HymnNowPlayingScoreFollow(HymnAudioPlaybackStore &player, ScoreLoader load,
                                                     QObject *parent)
    : QObject(parent), _player(&player), _loadScore(std::move(load)), _cursor(new HymnScoreFraction(0.0, this))
{
    if (!_loadScore)
        _loadScore = [](QString id) { return HymnScores::loadHymnScore(std::move(id)); };
    connect(&player, &HymnAudioPlaybackStore::changed, this, &HymnNowPlayingScoreFollow::_onStore);
    // Picks up a track that was already playing before the connection was made.
    _onStore();
}

void HymnNowPlayingScoreFollow::_onStore()
{
    if (!_player)
        return;
    const std::optional<HymnTrack> &track = _player->currentTrack();
    if (!track)
        return;
    if (track->kind == QStringLiteral("hymn") && track->hymnId && track->hymnId != _fetchedId)
        _fetch(*track->hymnId);
    _updateCursor();
}

void HymnNowPlayingScoreFollow::_fetch(const QString &hymnId)
{
    // Set before the load starts, so the player's next ticks do not fetch again. The old score is
    // cleared and announced at once, so listeners do not keep it under the new hymn.
    _fetchedId = hymnId;
    _score = {};
    _loading = true;
    Q_EMIT scoreChanged();
    startDetached(_load(QPointer<HymnNowPlayingScoreFollow>(this), _loadScore, hymnId));
}

QCoro::Task<> HymnNowPlayingScoreFollow::_load(QPointer<HymnNowPlayingScoreFollow> self, ScoreLoader load,
                                               QString hymnId)
{
    HymnScore score;
    // An id that could reach outside its folder loads nothing.
    if (isSafePathId(hymnId)) {
        try {
            QCoro::Task<HymnScore> loading = load(hymnId);
            score = co_await std::move(loading);
        } catch (const std::exception &) {
            // A failed load counts as an empty score; loading still ends below.
            score = {};
        }
    }
    // A late answer for an earlier hymn is dropped.
    if (!self || self->_fetchedId != hymnId)
        co_return;
    self->_score = score;
    self->_loading = false;
    self->_updateCursor();
    Q_EMIT self->scoreChanged();
}

void HymnNowPlayingScoreFollow::_updateCursor()
{
    int verse = 1;
    int count = 1;
    if (_player && _score.map && _score.map->isUsable()) {
        const qint64 duration = _player->duration().count();
        // Holds the position within the track: 200500 ms of 200000 becomes 200000.
        const qint64 position = std::clamp<qint64>(_player->position().count(), 0, std::max<qint64>(0, duration));
        if (duration > 0) {
            const int passes = _score.map->audioPassesFor(duration);
            const auto [fraction, pass] = _score.map->resolvePlayback(passes, position, duration);
            _cursor->setValue(fraction);
            verse = pass;
            count = passes;
        } else {
            _cursor->setValue(0.0);
        }
        count = std::max(count, _player->verses());
        // The player's own verse wins when it reports more than one. With 4 passes from the map
        // and 1 verse from the player, the map's pass stands and the count is 4.
        verse = _player->verses() > 1 ? _player->verse() : verse;
    }
    // Most ticks stay within a verse and signal nothing.
    if (verse == _verse && count == _verseCount)
        return;
    _verse = verse;
    _verseCount = count;
    Q_EMIT verseChanged();
}

} // namespace lectorio
