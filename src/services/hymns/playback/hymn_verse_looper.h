#pragma once

// Plays a one-verse hymn recording once per verse of its score on one
// continuous timeline: times the end of each pass, seeks back to the start
// for the next verse and drops the stale positions that follow a jump.

#include "services/hymns/playback/hymn_verse_passes.h"
#include "services/hymns/playback/hymn_score_map.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

// The one-shot timer at the end of a pass; tests drive a fake one.
class HymnLoopTimer {
public:
    virtual ~HymnLoopTimer() = default;
    virtual void start(qint64 waitMs, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
};

// A HymnLoopTimer on the event loop.
[[nodiscard]] std::unique_ptr<HymnLoopTimer> createEventLoopTimer();

class HymnVerseLooper {
public:
    struct Actions {
        std::function<QCoro::Task<>(qint64 positionMs)> seek;
        std::function<void()> play;
        std::function<void()> onJump;
        std::function<void()> onChange;
    };

    explicit HymnVerseLooper(Actions actions, std::unique_ptr<HymnLoopTimer> timer = createEventLoopTimer());
    ~HymnVerseLooper();
    HymnVerseLooper(const HymnVerseLooper &) = delete;
    HymnVerseLooper &operator=(const HymnVerseLooper &) = delete;

    [[nodiscard]] const HymnVersePasses &passes() const { return _passes; }
    [[nodiscard]] qint64 fileDurationMs() const { return _fileDurationMs; }

    void setMap(const std::optional<HymnScoreMap> &map, qint64 rawPositionMs);
    void onDuration(qint64 fileDurationMs, qint64 rawPositionMs);
    void onPlaying(bool playing, qint64 rawPositionMs);
    // False when the position is a stale one to drop.
    bool onPosition(qint64 rawPositionMs);
    // True when the end of the file was a verse pass, not the end of the hymn.
    bool onCompleted();
    // The in-file position of a cumulative target, or none without a plan.
    std::optional<qint64> locate(qint64 targetMs);
    void reset();

private:
    void replan(qint64 rawPositionMs);
    void aim(qint64 rawPositionMs);
    void jump();
    static QCoro::Task<> restartAndPlay(QCoro::Task<> seek, std::function<void()> play, std::weak_ptr<bool> alive);

    Actions _actions;
    std::unique_ptr<HymnLoopTimer> _timer;
    HymnVersePasses _passes;
    std::optional<HymnScoreMap> _map;
    qint64 _fileDurationMs = 0;
    bool _playing = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace lectorio
