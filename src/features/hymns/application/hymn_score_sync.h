#pragma once

// Follows the app-wide player's hymn on its score, for the now-playing
// surfaces that own it: fetches the current hymn's score (only the latest
// request counts) and turns the player's position into the pass fraction,
// the verse and the number of verses. Between the player's reports it lets
// the cursor glide: a ~16 ms ticker, only while playing with a map and a
// track, extrapolates from the last report at the playback speed, at most
// 450 ms ahead.

#include "features/hymns/application/hymn_scores.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QTimer;

namespace lectorio {

class HymnAudioPlaybackStore;
class HymnScoreFraction;

class HymnScoreSync final : public QObject {
    Q_OBJECT
public:
    using ScoreLoader = std::function<QCoro::Task<HymnScore>(QString hymnId)>;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    static constexpr int kTickMs = 16;
    static constexpr qint64 kMaxGlideMs = 450;

    // No loader: the hymn's saved, cached or catalogue score; no clock: a stopwatch started now.
    explicit HymnScoreSync(HymnAudioPlaybackStore &player, ScoreLoader load = {}, Clock clock = {},
                           QObject *parent = nullptr);
    ~HymnScoreSync() override;

    // Completes when the score of this hymn is in place, or was overtaken by a later one.
    QCoro::Task<> fetchScore(QString hymnId);
    void recomputeCursor();
    void _applyPosition();
    [[nodiscard]] qint64 _positionNowMs() const;

    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] const std::optional<QString> &fetchedHymnId() const { return _pendingHymnId; }
    [[nodiscard]] const HymnScore &score() const { return _score; }
    // The pass fraction; tells its listeners only of a new value.
    [[nodiscard]] HymnScoreFraction *cursor() const { return _passFraction; }
    [[nodiscard]] int verse() const { return _verse; }
    [[nodiscard]] int verseCount() const { return _verseTotal; }
    [[nodiscard]] bool isTicking() const;
    [[nodiscard]] qint64 lastPositionMs() const { return _lastPositionMs; }

Q_SIGNALS:
    // A score arrived or the loading flag changed.
    void scoreChanged();
    // The sounding verse or the number of verses changed.
    void verseChanged();

private:
    void _onStore();
    [[nodiscard]] qint64 _now() const { return _clock ? _clock() : _stopwatch.elapsed(); }

    QPointer<HymnAudioPlaybackStore> _player;
    ScoreLoader _loadScore;
    Clock _clock;
    QElapsedTimer _stopwatch;
    HymnScoreFraction *_passFraction;
    HymnScore _score;
    std::optional<QString> _pendingHymnId;
    bool _loading = false;
    int _verse = 1;
    int _verseTotal = 1;
    qint64 _lastPositionMs = -1;
    qint64 _lastPositionAt = 0;
    QTimer *_ticker = nullptr;
};

} // namespace lectorio
