/*
 * Plays the recordings of one score and turns the player's position reports into a score fraction,
 * a verse and a listened total. Commands to the player go into a queue that one detached coroutine
 * works through in order, so a seek cannot overtake a load. The player's signals, connected in
 * start(), update the cached fields directly and are announced through changed(). Operations hold
 * a QPointer, because the controller can be destroyed while they are suspended.
 */
#include "features/hymns/application/score_player_controller.h"

#include "services/hymns/playback/hymn_audio_focus.h"
#include "features/hymns/application/hymn_instruments.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "platform/preference_store.h"
#include "utils/async.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace lectorio {

namespace {

// Larger forward steps are seeks or stalls, not listening.
constexpr qint64 kScorePlayerListenStepMs = 1500;

void logScorePlayerFailure(const char *prefix, const std::exception &error)
{
    qDebug().noquote() << QString::fromLatin1(prefix) + QString::fromUtf8(error.what());
}

AudioSource scorePlayerSource(const QUrl &url) { return {url, {url.toString(), {}, {}, {}, true}}; }

} // namespace

// The fraction is a child of this object and is deleted with it. The preference store is a
// borrowed pointer and must stay alive as long as instruments can be selected.
ScorePlayerController::ScorePlayerController(ScorePlayerInputs inputs, std::unique_ptr<AudioQueuePlayer> player,
                                             PreferenceStore *preferences, QObject *parent)
    : QObject(parent), _inputs(std::move(inputs)), _player(player ? std::move(player) : createMediaAudioQueuePlayer()),
      _preferences(preferences), _fraction(new HymnScoreFraction(0.0, this))
{
}

ScorePlayerController::~ScorePlayerController()
{
    HymnAudioFocus::instance().unregister(this);
    // The player may still report while it goes; nothing of this object hears it.
    QObject::disconnect(_player.get(), nullptr, this, nullptr);
    // With the queue emptied first, a _drain that resumes while the player goes finds no further
    // operation to start.
    _pending.clear();
    _player.reset();
}

void ScorePlayerController::start()
{
    // A repeated call does nothing, so the signals are connected once, and the calls to first()
    // below are sure of an element.
    if (_started || !_hasAudio())
        return;
    _started = true;
    _current = _inputs.sources.first().first;
    const QPointer<ScorePlayerController> guard(this);
    // The callback may be called after the controller is gone, hence the guard. It queues the
    // pause instead of calling the player directly, so a pause that arrives during a load waits
    // its turn.
    HymnAudioFocus::instance().registerOwner(this, [guard] {
        if (!guard)
            return;
        guard->_enqueue([](QPointer<ScorePlayerController> self) -> QCoro::Task<> {
            try {
                QCoro::Task<> pausing = self->_player->pause();
                co_await std::move(pausing);
            } catch (const std::exception &error) {
                logScorePlayerFailure("HymnScorePlayerNative play/pause failed: ", error);
            }
        });
    });
    AudioQueuePlayer *audio = _player.get();
    connect(audio, &AudioQueuePlayer::positionChanged, this, &ScorePlayerController::_onPosition);
    connect(audio, &AudioQueuePlayer::durationChanged, this, [this](qint64 ms) {
        _durationMs = std::max<qint64>(0, ms);
        Q_EMIT changed();
    });
    connect(audio, &AudioQueuePlayer::playingChanged, this, [this](bool playing) {
        _playing = playing;
        // Claiming on the player's report, not on the command, covers playback begun by a toggle,
        // by autoplay and by an instrument switch alike.
        if (playing)
            HymnAudioFocus::instance().claim(this);
        Q_EMIT changed();
    });
    connect(audio, &AudioQueuePlayer::processingStateChanged, this, [this](AudioProcessingState state) {
        if (state == AudioProcessingState::completed)
            _onCompleted();
    });
    const QUrl first = _inputs.sources.first().second;
    const bool autoplay = _inputs.autoplay;
    // The first load takes the same queue, so a command given right after start() runs after it.
    _enqueue([first, autoplay](QPointer<ScorePlayerController> self) { return _setSource(self, first, autoplay); });
}

// The map's answer depends on the duration, so the result can change when the player reports one.
int ScorePlayerController::_passes() const
{
    if (_inputs.passes > 1)
        return _inputs.passes;
    if (_inputs.map)
        return _inputs.map->audioPassesFor(_durationMs);
    return 1;
}

QStringList ScorePlayerController::instruments() const
{
    QStringList labels;
    for (const auto &[label, url] : _inputs.sources)
        labels.append(label);
    return labels;
}

// The first match wins when labels repeat. An unknown label gives an empty URL, which
// _selectInstrument takes as a reason to do nothing.
QUrl ScorePlayerController::_sourceOf(const QString &label) const
{
    for (const auto &[name, url] : _inputs.sources)
        if (name == label)
            return url;
    return {};
}

void ScorePlayerController::_onPosition(qint64 positionMs)
{
    const qint64 ms = positionMs;
    const qint64 step = ms - _lastPositionMs;
    _lastPositionMs = ms;
    // From 10000, a report of 10200 adds 200 ms; a jump to 60000 or a step back adds nothing. The
    // last position has moved in either case, so counting goes on from the new place.
    if (step > 0 && step <= kScorePlayerListenStepMs && _durationMs > 0) {
        _listenedMs += step;
        // The total itself keeps growing, but the reported share stops at 1. With 50000 ms heard
        // of 200000 it is 0.25.
        if (_inputs.onListened)
            _inputs.onListened(std::clamp(double(_listenedMs) / double(_durationMs), 0.0, 1.0));
    }
    // Without a map, or before the duration is known, the score stays at its start on verse 1. The
    // clamp keeps a report beyond the end within the recording.
    std::optional<std::pair<double, int>> resolved;
    if (_inputs.map && _durationMs > 0)
        resolved = _inputs.map->resolvePlayback(_passes(), std::clamp<qint64>(ms, 0, _durationMs), _durationMs);
    else if (_inputs.map)
        resolved = std::pair<double, int>{0.0, 1};
    _fraction->setValue(resolved ? resolved->first : 0.0);
    _positionMs = positionMs;
    _verse = resolved ? resolved->second : 1;
    Q_EMIT changed();
}

// Puts the visible state back to the beginning. Resetting the last position lets a replay count
// from its first step, while the listened total is kept.
void ScorePlayerController::_onCompleted()
{
    _playing = false;
    _positionMs = 0;
    _verse = 1;
    _lastPositionMs = 0;
    _fraction->setValue(0.0);
    Q_EMIT changed();
    const double rate = _rate;
    _enqueue([rate](QPointer<ScorePlayerController> self) -> QCoro::Task<> {
        try {
            QCoro::Task<> applying = self->_player->setSpeed(rate);
            co_await std::move(applying);
        } catch (const std::exception &) {
            // The next play starts at the player's own speed.
        }
    });
}

// The choice between play and pause is made when the operation runs, by asking the player. A
// toggle that waited behind a load therefore acts on the state after that load.
void ScorePlayerController::_togglePlay()
{
    _enqueue([](QPointer<ScorePlayerController> self) -> QCoro::Task<> {
        try {
            if (self->_player->playing()) {
                QCoro::Task<> pausing = self->_player->pause();
                co_await std::move(pausing);
            } else {
                self->_player->play();
            }
        } catch (const std::exception &error) {
            logScorePlayerFailure("HymnScorePlayerNative play/pause failed: ", error);
        }
    });
}

void ScorePlayerController::_seek(qint64 positionMs)
{
    _enqueue([positionMs](QPointer<ScorePlayerController> self) -> QCoro::Task<> {
        try {
            QCoro::Task<> seeking = self->_player->seek(positionMs);
            co_await std::move(seeking);
        } catch (const std::exception &error) {
            logScorePlayerFailure("HymnScorePlayerNative seek failed: ", error);
            co_return;
        }
        // The new position is passed on by hand, so fraction and verse follow the seek without
        // waiting for a report. A failed seek has returned above and leaves them as they were.
        if (self)
            self->_onPosition(positionMs);
    });
}

void ScorePlayerController::_setRate(double rate)
{
    _enqueue([rate](QPointer<ScorePlayerController> self) -> QCoro::Task<> {
        try {
            QCoro::Task<> applying = self->_player->setSpeed(rate);
            co_await std::move(applying);
        } catch (const std::exception &error) {
            logScorePlayerFailure("HymnScorePlayerNative setPlaybackRate failed: ", error);
            co_return;
        }
        if (!self)
            co_return;
        // The speed is stored after the player has accepted it, so a failure keeps the old one.
        // _switchTo applies this stored value to the next recording.
        self->_rate = rate;
        Q_EMIT self->changed();
    });
}

void ScorePlayerController::_selectInstrument(const QString &label)
{
    if (_sourceOf(label).isEmpty() || _current == label)
        return;
    // These values are taken before the label changes and travel with the operation: the recording
    // to fall back to, whether it was playing, and where to go on.
    const QString previous = _current.value_or(QString());
    const bool wasPlaying = _playing;
    const qint64 positionMs = _positionMs;
    _current = label;
    Q_EMIT changed();
    // A failure to store the choice is logged and does not stop the switch.
    if (isRememberedHymnInstrument(label)) {
        try {
            (_preferences ? *_preferences : PreferenceStore::instance())
                .setString(QStringLiteral("hymn_preferred_instrument"), label);
        } catch (const std::exception &error) {
            logScorePlayerFailure("HymnScorePlayerNative instrument not remembered: ", error);
        }
    }
    _enqueue([label, previous, positionMs, wasPlaying](QPointer<ScorePlayerController> self) {
        return _switchTo(self, label, previous, positionMs, wasPlaying);
    });
}

// The parameters are taken by value because the coroutine can outlast its caller, and references
// would then dangle.
QCoro::Task<> ScorePlayerController::_switchTo(QPointer<ScorePlayerController> self, QString label, QString previous,
                                               qint64 positionMs, bool wasPlaying)
{
    // Stop, load, speed, seek and resume; a failure goes back to the recording that was playing.
    const auto loadAt = [](QPointer<ScorePlayerController> owner, QUrl url, qint64 at, bool resume) -> QCoro::Task<> {
        QCoro::Task<> stopping = owner->_player->stop();
        co_await std::move(stopping);
        // The owner can vanish during any of these awaits, so it is tested again before the player
        // is used. Returning early here does not count as a failure.
        if (!owner)
            co_return;
        QCoro::Task<> loading = owner->_player->setSource({scorePlayerSource(url)});
        co_await std::move(loading);
        if (!owner)
            co_return;
        QCoro::Task<> applying = owner->_player->setSpeed(owner->_rate);
        co_await std::move(applying);
        if (!owner)
            co_return;
        QCoro::Task<> seeking = owner->_player->seek(at);
        co_await std::move(seeking);
        if (owner && resume)
            owner->_player->play();
    };
    bool failed = false;
    try {
        QCoro::Task<> switching = loadAt(self, self->_sourceOf(label), positionMs, wasPlaying);
        co_await std::move(switching);
    } catch (const std::exception &error) {
        logScorePlayerFailure("HymnScorePlayerNative instrument switch failed: ", error);
        // C++ does not allow co_await inside a catch handler, so the failure is noted here and the
        // way back runs after it.
        failed = true;
    }
    // An empty previous label means that no instrument was current, so there is nothing to return
    // to.
    if (!failed || !self || previous.isEmpty())
        co_return;
    self->_current = previous;
    Q_EMIT self->changed();
    try {
        QCoro::Task<> restoring = loadAt(self, self->_sourceOf(previous), positionMs, wasPlaying);
        co_await std::move(restoring);
    } catch (const std::exception &error) {
        logScorePlayerFailure("HymnScorePlayerNative audio: ", error);
    }
}

QCoro::Task<> ScorePlayerController::_setSource(QPointer<ScorePlayerController> self, QUrl source, bool autoplay)
{
    // A failed load returns from the handler, so autoplay does not start the player without its
    // recording.
    try {
        QCoro::Task<> loading = self->_player->setSource({scorePlayerSource(source)});
        co_await std::move(loading);
    } catch (const std::exception &error) {
        logScorePlayerFailure("HymnScorePlayerNative audio: ", error);
        co_return;
    }
    if (self && autoplay)
        self->_player->play();
}

void ScorePlayerController::_enqueue(Operation operation)
{
    _pending.push_back(std::move(operation));
    if (_running)
        return;
    // Set before the coroutine starts, since that may run at once; an operation that queues
    // another must find it true, or a second _drain would run beside the first.
    _running = true;
    startDetached(_drain(QPointer<ScorePlayerController>(this)));
}

// Awaits one operation to its end before taking the next. Operations must catch their own errors:
// an exception leaving one would end the loop with _running still true, and nothing queued later
// would run.
QCoro::Task<> ScorePlayerController::_drain(QPointer<ScorePlayerController> self)
{
    while (self && !self->_pending.empty()) {
        // The function object has to live in this frame until its task ends, because a lambda
        // coroutine reads its captures from the object, not from a copy.
        Operation next = std::move(self->_pending.front());
        self->_pending.pop_front();
        QCoro::Task<> running = next(self);
        co_await std::move(running);
    }
    if (self)
        self->_running = false;
}

} // namespace lectorio
