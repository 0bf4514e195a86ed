#pragma once

// The platform audio player of the app-wide player: one source or a queue of
// sources, each with the media item the system's now-playing display shows.
// QtCore types only; the desktop implementation lives in platform/desktop/.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace lectorio {

struct AudioMediaItem {
    QString id;
    QString title;
    QString artist;
    QUrl artworkUri;
    bool playable = true;

    friend bool operator==(const AudioMediaItem &, const AudioMediaItem &) = default;
};

struct AudioSource {
    QUrl url;
    AudioMediaItem item;
};

enum class AudioProcessingState { idle, loading, buffering, ready, completed };

// setSource could not load what it was given ("no audio output device", a
// missing file, an unreadable stream).
class AudioSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words of the AudioSourceError a player throws when the system has no
// audio output to play on.
inline constexpr const char *kNoAudioOutputDevice = "no audio output device";

class AudioQueuePlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioQueuePlayer() override = default;

    // Loads the items as one queue (a single source is a queue of one) and
    // completes once the first item is ready; throws AudioSourceError.
    // Positions are in milliseconds.
    virtual QCoro::Task<> setSource(QList<AudioSource> items, qint64 initialPositionMs = 0) = 0;
    // Starts or resumes; the request itself is not awaited by callers.
    virtual void play() = 0;
    virtual QCoro::Task<> pause() = 0;
    virtual QCoro::Task<> stop() = 0;
    // Seeks inside the current item, or to the start of `index` plus the position.
    virtual QCoro::Task<> seek(qint64 positionMs, std::optional<int> index = std::nullopt) = 0;
    virtual QCoro::Task<> setSpeed(double rate) = 0;

    // Whether the system has an audio output to play on.
    [[nodiscard]] virtual bool hasOutputDevice() const { return true; }
    [[nodiscard]] virtual double speed() const = 0;
    [[nodiscard]] virtual bool playing() const = 0;
    // The media item now playing, or none before a source is set.
    [[nodiscard]] virtual std::optional<AudioMediaItem> currentItem() const = 0;

Q_SIGNALS:
    void playingChanged(bool playing);
    void positionChanged(qint64 positionMs);
    // -1 for an unknown duration.
    void durationChanged(qint64 durationMs);
    // -1 when no item is current.
    void currentIndexChanged(int index);
    void processingStateChanged(lectorio::AudioProcessingState state);
};

} // namespace lectorio
