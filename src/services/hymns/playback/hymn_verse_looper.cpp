/*
 * Repeats a recording for the verses of a hymn by seeking back to its start. A map and a file
 * duration together yield a plan; play state and position reports then aim a one-shot timer at the
 * loop point. Whichever comes first, the timer or the end of the file, advances the pass, and the
 * other must not advance it again.
 */
#include "services/hymns/playback/hymn_verse_looper.h"

#include "utils/async.h"

#include <QTimer>

#include <limits>

namespace lectorio {

namespace {

class EventLoopLoopTimer final : public HymnLoopTimer {
public:
    EventLoopLoopTimer()
    {
        _timer.setSingleShot(true);
        _timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            // The callback is taken out before it runs, so it may start the timer again without
            // its new callback being overwritten.
            if (auto fire = std::exchange(_fire, {}))
                fire();
        });
    }

    void start(qint64 waitMs, std::function<void()> fire) override
    {
        _fire = std::move(fire);
        // QTimer takes an int: an overdue negative wait fires at once, and a very long one is
        // capped instead of wrapping.
        _timer.start(int(std::clamp<qint64>(waitMs, 0, std::numeric_limits<int>::max())));
    }

    void cancel() override
    {
        _timer.stop();
        _fire = {};
    }

private:
    QTimer _timer;
    std::function<void()> _fire;
};

} // namespace

std::unique_ptr<HymnLoopTimer> createEventLoopTimer() { return std::make_unique<EventLoopLoopTimer>(); }

HymnVerseLooper::HymnVerseLooper(Actions actions, std::unique_ptr<HymnLoopTimer> timer)
    : _actions(std::move(actions)), _timer(std::move(timer))
{
}

HymnVerseLooper::~HymnVerseLooper() { _timer->cancel(); }

void HymnVerseLooper::setMap(const std::optional<HymnScoreMap> &map, qint64 rawPositionMs)
{
    _map = map;
    replan(rawPositionMs);
}

void HymnVerseLooper::onDuration(qint64 fileDurationMs, qint64 rawPositionMs)
{
    _fileDurationMs = fileDurationMs;
    replan(rawPositionMs);
}

void HymnVerseLooper::onPlaying(bool playing, qint64 rawPositionMs)
{
    _playing = playing;
    aim(rawPositionMs);
}

// A position that _passes refuses neither moves the timer nor counts; the false result tells the
// caller so.
bool HymnVerseLooper::onPosition(qint64 rawPositionMs)
{
    if (!_passes.accept(rawPositionMs))
        return false;
    aim(rawPositionMs);
    return true;
}

// True means another pass is starting; false means the last one ended, with the passes rewound for
// a fresh play.
bool HymnVerseLooper::onCompleted()
{
    _timer->cancel();
    if (!_passes.justJumped()) {
        if (!_passes.advance()) {
            _passes.rewind();
            return false;
        }
        if (_actions.onJump)
            _actions.onJump();
    }
    // When the timer had just jumped, the end of the file came late: restart
    // without advancing again.
    startDetached(restartAndPlay(_actions.seek(0), _actions.play, _alive));
    return true;
}

std::optional<qint64> HymnVerseLooper::locate(qint64 targetMs)
{
    if (!_passes.plan())
        return std::nullopt;
    // The pending wait was measured from the old position and would fire at the wrong moment after
    // the seek.
    _timer->cancel();
    return _passes.seek(targetMs, _fileDurationMs);
}

// The play state is kept, since it describes the player and not the hymn.
void HymnVerseLooper::reset()
{
    _timer->cancel();
    _map.reset();
    _fileDurationMs = 0;
    _passes.reset();
}

void HymnVerseLooper::replan(qint64 rawPositionMs)
{
    // The map and the duration may arrive in either order; the call that completes the pair makes
    // the plan.
    if (!_map || _fileDurationMs <= 0)
        return;
    if (_passes.adopt(HymnVersePlan::of(_map, _fileDurationMs))) {
        aim(rawPositionMs);
        if (_actions.onChange)
            _actions.onChange();
    }
}

void HymnVerseLooper::aim(qint64 rawPositionMs)
{
    // Each aim replaces the previous one, so at most one jump is pending, and a pause leaves none.
    _timer->cancel();
    if (!_playing)
        return;
    if (const auto wait = _passes.untilLoop(rawPositionMs))
        _timer->start(*wait, [this] { jump(); });
}

void HymnVerseLooper::jump()
{
    if (!_playing || !_passes.advance())
        return;
    if (_actions.onJump)
        _actions.onJump();
    // Only a seek is needed here, as the player is still running; after the end of the file play
    // must be asked for too.
    startDetached(_actions.seek(0));
}

// Works on its by-value parameters alone, because the looper may be destroyed while the seek is
// awaited; an expired alive then stops it from calling play.
QCoro::Task<> HymnVerseLooper::restartAndPlay(QCoro::Task<> seek, std::function<void()> play, std::weak_ptr<bool> alive)
{
    co_await std::move(seek);
    if (alive.expired())
        co_return;
    play();
}

} // namespace lectorio
