/*
 * Plays a queue of audio sources through one QMediaPlayer and reports index, position, duration
 * and state by signals. setSource loads the first item and waits for it; when an item ends,
 * onStatus loads the next, and after the last one marks the queue completed until a play or a move
 * to another item. setSource and stop raise a generation number, by which a load still waiting
 * notices that it has been replaced. Loading this code also picks the media backend and installs a
 * message filter, before a player is made.
 */
#include "platform/desktop/media_audio_queue_player.h"

#include "services/backend/backend_http.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDebug>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <chrono>
#include <memory>

namespace lectorio {

namespace {

// The handler in place before the filter, which gets the messages the filter lets through. Its
// null is a constant initialiser, so it cannot overwrite the handler stored while
// kFfmpegBackendChosen is being set up.
QtMessageHandler previousMessageHandler = nullptr;

// Qt's FFmpeg backend prints this debug line at every start as it lists its
// codecs; it tells a user or a developer nothing.
void withoutCodecListing(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && message == QLatin1String(">>>> listing codecs"))
        return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}

// GStreamer lacks its base plugins on the systems we ship to; FFmpeg plays
// WAV, MP3 and HTTP streams. The choice must be made before the first media
// object exists, so it is made when this library is loaded.
const bool kFfmpegBackendChosen = [] {
    // A backend already named in the environment wins over this choice.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    previousMessageHandler = qInstallMessageHandler(withoutCodecListing);
    return true;
}();

constexpr std::chrono::milliseconds kLoadLimit{30'000};

// Buffering and stalled count as loaded, because a source may have moved past LoadedMedia by the
// time its status is read.
bool isLoaded(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
           status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia;
}

// QMediaPlayer holds one source at a time, so the queue is kept here and its items are loaded one
// by one.
class MediaAudioQueuePlayer final : public AudioQueuePlayer {
public:
    MediaAudioQueuePlayer() { Q_UNUSED(kFfmpegBackendChosen); }

    ~MediaAudioQueuePlayer() override
    {
        if (_player)
            _player->stop();
    }

    QCoro::Task<> setSource(QList<AudioSource> items, qint64 initialPositionMs) override
    {
        // Raised before the checks below, so even a refused call ends an earlier load that is
        // still waiting.
        const int generation = ++_generation;
        if (items.isEmpty())
            throw AudioSourceError("no source");
        // Checked before the queue is replaced, so a failure here leaves the old queue and player
        // as they were.
        if (!hasAudioOutputDevice()) {
            qWarning().noquote() << "[audio] no audio output device for" << BackendHttp::loggable(items.first().url);
            throw AudioSourceError(kNoAudioOutputDevice);
        }
        _queue = std::move(items);
        _index = 0;
        _completed = false;
        player().setSource(_queue.first().url);
        Q_EMIT currentIndexChanged(0);
        Q_EMIT processingStateChanged(AudioProcessingState::loading);
        // This object may be destroyed while the coroutine is suspended, so after the wait its
        // members are reached through the guarded pointer.
        QPointer<MediaAudioQueuePlayer> self(this);
        co_await awaitLoaded(self, generation);
        // awaitLoaded also returns normally when the load was replaced or the object is gone; in
        // those cases nothing more may be set or signalled.
        if (!self || self->_generation != generation)
            co_return;
        self->_player->setPlaybackRate(self->_speed);
        if (initialPositionMs > 0)
            self->_player->setPosition(initialPositionMs);
        Q_EMIT self->processingStateChanged(AudioProcessingState::ready);
    }

    bool hasOutputDevice() const override { return hasAudioOutputDevice(); }

    void play() override
    {
        if (_queue.isEmpty())
            return;
        // _index still points at the last item, so playing after the end repeats that item, not
        // the whole queue, from 0 or from where a later seek has put it.
        if (_completed) {
            _completed = false;
            player().setPosition(_restartAtMs);
        }
        player().play();
        setPlaying(true);
    }

    QCoro::Task<> pause() override
    {
        // An ended stream stays ended: pausing it would report its end again.
        if (!_completed && _player)
            _player->pause();
        setPlaying(false);
        co_return;
    }

    QCoro::Task<> stop() override
    {
        // A setSource still waiting sees the new number when it next wakes and ends without an
        // error.
        ++_generation;
        if (_player) {
            _player->stop();
            _player->setSource(QUrl());
        }
        _queue.clear();
        _index = 0;
        setPlaying(false);
        Q_EMIT processingStateChanged(AudioProcessingState::idle);
        co_return;
    }

    QCoro::Task<> seek(qint64 positionMs, std::optional<int> index) override
    {
        const qint64 target = std::max<qint64>(positionMs, 0);
        // An index outside the queue is ignored, and the position then applies to the current
        // item.
        if (index && *index != _index && *index >= 0 && *index < _queue.size()) {
            _completed = false;
            loadItem(*index);
        }
        if (_completed) {
            // Taken up by the next play.
            _restartAtMs = target;
            // The player is not touched here, so the new position has to be announced by hand.
            Q_EMIT positionChanged(target);
            co_return;
        }
        if (_player)
            _player->setPosition(target);
        co_return;
    }

    QCoro::Task<> setSpeed(double rate) override
    {
        // Kept even when there is no player yet; player() applies it once it makes one.
        _speed = rate;
        if (_player)
            _player->setPlaybackRate(rate);
        co_return;
    }

    [[nodiscard]] double speed() const override { return _speed; }
    [[nodiscard]] bool playing() const override { return _playing; }
    [[nodiscard]] std::optional<AudioMediaItem> currentItem() const override
    {
        // With an empty queue _index is 0, which this bound turns into no item.
        if (_index < 0 || _index >= _queue.size())
            return std::nullopt;
        return _queue[_index].item;
    }

private:
    // Resolves when the current source is ready; throws when it cannot load.
    static QCoro::Task<> awaitLoaded(QPointer<MediaAudioQueuePlayer> self, int generation)
    {
        using Clock = std::chrono::steady_clock;
        // One deadline covers the whole load, however many status changes come: if the first takes
        // 12 seconds, the next wait gets the remaining 18.
        const auto deadline = Clock::now() + kLoadLimit;
        while (self && self->_generation == generation) {
            // Read before waiting, since a source that is already loaded may send no further
            // signal.
            const QMediaPlayer::MediaStatus status = self->_player->mediaStatus();
            if (isLoaded(status))
                co_return;
            if (status == QMediaPlayer::InvalidMedia || self->_player->error() != QMediaPlayer::NoError)
                throw AudioSourceError(self->_player->errorString().isEmpty() ? "the source cannot be played"
                                                                               : self->_player->errorString().toStdString());
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                throw AudioSourceError("the source did not load in time");
            QMediaPlayer *player = self->_player.get();
            // A change and a timeout are treated alike: the loop goes round and the checks above
            // decide.
            co_await qCoro(player, &QMediaPlayer::mediaStatusChanged, left);
        }
    }

    void loadItem(int index)
    {
        // Set before the source, because a status signal sent during that call would run onStatus,
        // which reads _index.
        _index = index;
        player().setSource(_queue[index].url);
        player().setPlaybackRate(_speed);
        // _playing stays true from one item to the next, so listeners hear no playingChanged
        // between them.
        if (_playing)
            player().play();
        Q_EMIT currentIndexChanged(index);
    }

    void onStatus(QMediaPlayer::MediaStatus status)
    {
        if (status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::StalledMedia)
            Q_EMIT processingStateChanged(AudioProcessingState::buffering);
        // The _completed test keeps a repeated end report from signalling completion twice.
        if (status != QMediaPlayer::EndOfMedia || _queue.isEmpty() || _completed)
            return;
        // In a queue of three, the ends of items 0 and 1 load items 1 and 2; the end of item 2
        // falls through to completion.
        if (_index + 1 < _queue.size()) {
            loadItem(_index + 1);
            return;
        }
        // _playing is left as it is, so a seek to another item after the end goes on playing
        // without a new play.
        _completed = true;
        _restartAtMs = 0;
        Q_EMIT processingStateChanged(AudioProcessingState::completed);
    }

    void setPlaying(bool playing)
    {
        if (_playing == playing)
            return;
        _playing = playing;
        Q_EMIT playingChanged(playing);
    }

    // The media player and its output, made when a source is first set: the
    // media backend they load (FFmpeg and its codecs, the sound server's
    // client) is several megabytes that a session which never plays keeps
    // resident for nothing.
    QMediaPlayer &player()
    {
        if (_player)
            return *_player;
        _player = std::make_unique<QMediaPlayer>();
        _output = std::make_unique<QAudioOutput>();
        _player->setAudioOutput(_output.get());
        if (_speed != 1.0)
            _player->setPlaybackRate(_speed);
        QMediaPlayer *made = _player.get();
        connect(made, &QMediaPlayer::positionChanged, this, [this](qint64 ms) { Q_EMIT positionChanged(ms); });
        // A length of 0, not known yet, is passed on as -1.
        connect(made, &QMediaPlayer::durationChanged, this,
                [this](qint64 ms) { Q_EMIT durationChanged(ms > 0 ? ms : -1); });
        connect(made, &QMediaPlayer::mediaStatusChanged, this, &MediaAudioQueuePlayer::onStatus);
        // The FFmpeg backend keeps a rate set before an item plays without
        // applying it, and ignores the same rate set again: nudge it.
        connect(made, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
            if (state != QMediaPlayer::PlayingState || _speed == 1.0)
                return;
            // At speed 1.5 this sets 1.501 and then 1.5, two real changes that the backend has to
            // apply.
            _player->setPlaybackRate(_speed + 0.001);
            _player->setPlaybackRate(_speed);
        });
        connect(made, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &message) {
            qWarning().noquote() << "[audio] cannot play" << BackendHttp::loggable(_player->source()) << ":" << message;
        });
        return *_player;
    }

    // The output is destroyed after the player that plays into it.
    std::unique_ptr<QAudioOutput> _output;
    std::unique_ptr<QMediaPlayer> _player;
    QList<AudioSource> _queue;
    int _index = 0;
    int _generation = 0;
    double _speed = 1.0;
    bool _playing = false;
    bool _completed = false;
    qint64 _restartAtMs = 0;
};

} // namespace

// Asked anew at each call, so a device plugged in later is found.
bool hasAudioOutputDevice() { return !QMediaDevices::audioOutputs().isEmpty(); }

namespace {

// A static inside the function, so it is built on first use whatever the order in which globals
// are set up.
std::function<std::unique_ptr<AudioQueuePlayer>()> &mediaPlayerFactoryForTesting()
{
    static std::function<std::unique_ptr<AudioQueuePlayer>()> factory;
    return factory;
}

} // namespace

void setMediaAudioQueuePlayerFactoryForTesting(std::function<std::unique_ptr<AudioQueuePlayer>()> factory)
{
    mediaPlayerFactoryForTesting() = std::move(factory);
}

std::unique_ptr<AudioQueuePlayer> createMediaAudioQueuePlayer()
{
    // An empty function counts as no factory, so setting one brings the real player back.
    if (mediaPlayerFactoryForTesting())
        return mediaPlayerFactoryForTesting()();
    return std::make_unique<MediaAudioQueuePlayer>();
}

} // namespace lectorio
