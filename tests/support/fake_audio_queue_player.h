/*
 * Plays nothing: requests are logged, and only the playing flag, speed and current item are kept
 * as state. Play, pause and stop emit playingChanged themselves, while position, duration, index
 * and completion signals come only from the emit methods, which leave the stored state alone.
 */
#pragma once

// An AudioQueuePlayer that records what it is asked and emits what a test
// tells it to, so the app-wide player's state can be checked step by step.

#include "platform/audio_queue_player.h"

#include <QStringList>

namespace lectorio::test {

class FakeAudioQueuePlayer final : public AudioQueuePlayer {
public:
    QList<QList<AudioSource>> sourcesSet;
    QList<qint64> initialPositions;
    QStringList calls;
    QList<std::pair<qint64, std::optional<int>>> seeks;
    // setSource fails with this text when not empty.
    QString failSourceWith;
    // False: the machine has no audio output.
    bool outputDevice = true;

    [[nodiscard]] bool hasOutputDevice() const override { return outputDevice; }

    QCoro::Task<> setSource(QList<AudioSource> items, qint64 initialPositionMs) override
    {
        // Logged before the failure check, so a failed call still shows in calls, while
        // sourcesSet, initialPositions and the current item stay as they were. The error reaches
        // the caller when it awaits the task.
        calls << QStringLiteral("setSource");
        if (!failSourceWith.isEmpty())
            throw AudioSourceError(failSourceWith.toStdString());
        sourcesSet.append(items);
        initialPositions.append(initialPositionMs);
        _current = items.isEmpty() ? std::nullopt : std::optional<AudioMediaItem>(items.first().item);
        co_return;
    }
    void play() override
    {
        calls << QStringLiteral("play");
        setPlayingState(true);
    }
    QCoro::Task<> pause() override
    {
        calls << QStringLiteral("pause");
        setPlayingState(false);
        co_return;
    }
    QCoro::Task<> stop() override
    {
        // playingChanged goes out before the item is cleared, so a directly connected slot can
        // still read currentItem().
        calls << QStringLiteral("stop");
        setPlayingState(false);
        _current.reset();
        co_return;
    }
    QCoro::Task<> seek(qint64 positionMs, std::optional<int> index) override
    {
        // Kept in seeks, not in calls; neither the current item nor the position signal follows.
        seeks.append({positionMs, index});
        co_return;
    }
    QCoro::Task<> setSpeed(double rate) override
    {
        // A rate of 1.5 is logged as "setSpeed 1.5", and 1.0 as "setSpeed 1".
        calls << QStringLiteral("setSpeed %1").arg(rate);
        _speed = rate;
        co_return;
    }
    [[nodiscard]] double speed() const override { return _speed; }
    [[nodiscard]] bool playing() const override { return _playing; }
    [[nodiscard]] std::optional<AudioMediaItem> currentItem() const override { return _current; }

    void emitPosition(qint64 ms) { Q_EMIT positionChanged(ms); }
    void emitDuration(qint64 ms) { Q_EMIT durationChanged(ms); }
    void emitIndex(int index) { Q_EMIT currentIndexChanged(index); }
    void emitCompleted() { Q_EMIT processingStateChanged(AudioProcessingState::completed); }

private:
    // Emits only on a change: a second play() adds to calls without another signal. The flag is
    // set first, so slots read the new value from playing().
    void setPlayingState(bool playing)
    {
        if (_playing == playing)
            return;
        _playing = playing;
        Q_EMIT playingChanged(playing);
    }

    double _speed = 1.0;
    bool _playing = false;
    std::optional<AudioMediaItem> _current;
};

} // namespace lectorio::test
