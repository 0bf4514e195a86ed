#pragma once

// The one audio player of the whole program. Every recording the main
// transport plays is handed to it as a HymnTrack; it keeps what every
// transport and now-playing view shows and notifies on every change.
// Features start playback with playTrack and chain recordings by watching
// completedCount.

#include "services/hymns/playback/hymn_track.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace lectorio {

class AudioQueuePlayer;
class HymnArtworkCache;
class HymnVerseLooper;
class PreferenceStore;

class HymnAudioPlaybackStore final : public QObject {
    Q_OBJECT
public:
    using Duration = std::chrono::milliseconds;

    // No player means the desktop's; no store means the boot's preference
    // store, looked up when first needed; artwork goes to the temporary
    // folder unless another is given.
    explicit HymnAudioPlaybackStore(std::unique_ptr<AudioQueuePlayer> player = {},
                                    PreferenceStore *preferences = nullptr, QString artworkFolder = {},
                                    QObject *parent = nullptr);
    ~HymnAudioPlaybackStore() override;

    // Publishes the player to the desktop's now-playing display, once.
    QCoro::Task<> initialize();

    [[nodiscard]] const std::optional<HymnTrack> &currentTrack() const { return _currentTrack; }
    [[nodiscard]] bool isPlaying() const { return _isPlaying; }
    [[nodiscard]] int queueIndex() const { return _queueIndex; }
    [[nodiscard]] int completedCount() const { return _completedCount; }
    [[nodiscard]] double speechRate() const { return _speechRate; }
    [[nodiscard]] const std::optional<QUrl> &resolvedArtwork() const { return _resolvedArtwork; }
    [[nodiscard]] bool isCurrentTrack(const QString &trackId) const;

    // Across every verse pass of a looped hymn; otherwise the current item's.
    [[nodiscard]] Duration position() const;
    [[nodiscard]] Duration duration() const;
    [[nodiscard]] int verse() const;
    [[nodiscard]] int verses() const;
    // 1.0 while a hymn is current, else the speech rate.
    [[nodiscard]] double speed() const;

    // Completes when the source is set and play was asked for: false when the
    // source could not be opened (the track is then cleared). A call overtaken
    // by a later one gives true: it did not fail, the later track plays.
    QCoro::Task<bool> playTrack(HymnTrack track);
    // playTrack without waiting for it.
    void startTrack(HymnTrack track);
    // Why the last playTrack that gave false could not open its source, as
    // the audio player put it; empty after a start that did not fail.
    [[nodiscard]] const QString &startFailure() const { return _startFailure; }
    QCoro::Task<> togglePlayPause();
    QCoro::Task<> stopAndClear();
    QCoro::Task<> seek(Duration target);
    QCoro::Task<> seekBy(Duration offset);
    QCoro::Task<> seekToQueueIndex(int index);
    QCoro::Task<> setSpeed(double rate);
    QCoro::Task<> selectInstrument(QString name);

    [[nodiscard]] AudioQueuePlayer &player() const { return *_player; }
    [[nodiscard]] HymnArtworkCache &artworkCache() const { return *_artwork; }

Q_SIGNALS:
    void changed();

private:
    void onPlaying(bool playing);
    void onPosition(qint64 positionMs);
    void onDuration(qint64 durationMs);
    void onCurrentIndex(int index);
    void onCompleted();

    HymnVerseLooper &_verses();
    [[nodiscard]] std::optional<QUrl> _art() const;
    QCoro::Task<> _applyRateFor(HymnTrack track);
    QCoro::Task<bool> _seekAcrossVerses(qint64 targetMs);
    static QCoro::Task<> _loadVersePlan(QPointer<HymnAudioPlaybackStore> self, QString hymnId, quint64 generation);
    [[nodiscard]] PreferenceStore &_preferences() const;
    [[nodiscard]] bool _isStale(quint64 generation) const { return generation != _generation; }

    std::unique_ptr<AudioQueuePlayer> _player;
    PreferenceStore *_preferenceStore = nullptr;
    std::unique_ptr<HymnArtworkCache> _artwork;
    std::unique_ptr<HymnVerseLooper> _looper;
    std::unique_ptr<QObject> _nowPlaying;
    bool _initialized = false;

    double _speechRate = 1.0;
    std::optional<HymnTrack> _currentTrack;
    QString _startFailure;
    bool _isPlaying = false;
    qint64 _rawPositionMs = 0;
    qint64 _rawDurationMs = 0;
    std::optional<QUrl> _resolvedArtwork;
    int _queueIndex = 0;
    int _completedCount = 0;
    // Taken by every playTrack, stopAndClear and instrument switch, so that a
    // call overtaken by a later one leaves the player alone after its awaits.
    quint64 _generation = 0;
};

} // namespace lectorio
