#pragma once

// The logic of a self-contained score player: one private audio player per
// instance, the score fraction that moves with each position report, the
// verse of the pass now sounding, the listened total, the instrument and the
// speed. It takes part in the audio focus, so it never sounds together with
// the app-wide player. Audio operations run one after another.

#include "services/hymns/playback/hymn_score_map.h"
#include "platform/audio_queue_player.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class HymnScoreFraction;
class PreferenceStore;

struct ScorePlayerInputs {
    std::optional<HymnScoreMap> map;
    // One recording per instrument label; the first is the starting one.
    QList<QPair<QString, QUrl>> sources;
    // Above 1 it overrides the map's own reckoning of the passes.
    int passes = 1;
    bool autoplay = false;
    std::function<void(double)> onListened;
};

class ScorePlayerController final : public QObject {
    Q_OBJECT
public:
    // No player: the platform's media player. No store: the device's preferences.
    explicit ScorePlayerController(ScorePlayerInputs inputs, std::unique_ptr<AudioQueuePlayer> player = {},
                                   PreferenceStore *preferences = nullptr, QObject *parent = nullptr);
    ~ScorePlayerController() override;

    // Registers for the audio focus, loads the first source and listens to the player.
    void start();

    void _togglePlay();
    void _seek(qint64 positionMs);
    void _setRate(double rate);
    void _selectInstrument(const QString &label);
    void _onPosition(qint64 positionMs);

    [[nodiscard]] bool _hasAudio() const { return !_inputs.sources.isEmpty(); }
    [[nodiscard]] int _passes() const;
    [[nodiscard]] QStringList instruments() const;
    [[nodiscard]] const std::optional<QString> &currentInstrument() const { return _current; }
    [[nodiscard]] bool playing() const { return _playing; }
    [[nodiscard]] qint64 positionMs() const { return _positionMs; }
    [[nodiscard]] qint64 durationMs() const { return _durationMs; }
    [[nodiscard]] int verse() const { return _verse; }
    [[nodiscard]] qint64 listenedMs() const { return _listenedMs; }
    [[nodiscard]] double rate() const { return _rate; }
    [[nodiscard]] HymnScoreFraction *fraction() const { return _fraction; }
    [[nodiscard]] AudioQueuePlayer *audio() const { return _player.get(); }
    // True while an audio operation runs or waits.
    [[nodiscard]] bool isBusy() const { return _running || !_pending.empty(); }

Q_SIGNALS:
    // Playing, position, duration, verse, instrument or rate changed.
    void changed();

private:
    using Operation = std::function<QCoro::Task<>(QPointer<ScorePlayerController>)>;

    void _enqueue(Operation operation);
    static QCoro::Task<> _drain(QPointer<ScorePlayerController> self);
    static QCoro::Task<> _setSource(QPointer<ScorePlayerController> self, QUrl source, bool autoplay);
    static QCoro::Task<> _switchTo(QPointer<ScorePlayerController> self, QString label, QString previous,
                                   qint64 positionMs, bool wasPlaying);
    void _onCompleted();
    [[nodiscard]] QUrl _sourceOf(const QString &label) const;

    ScorePlayerInputs _inputs;
    std::unique_ptr<AudioQueuePlayer> _player;
    PreferenceStore *_preferences;
    HymnScoreFraction *_fraction;
    std::deque<Operation> _pending;
    bool _running = false;
    bool _started = false;
    std::optional<QString> _current;
    bool _playing = false;
    qint64 _positionMs = 0;
    qint64 _durationMs = 0;
    int _verse = 1;
    qint64 _listenedMs = 0;
    qint64 _lastPositionMs = 0;
    double _rate = 1.0;
};

} // namespace lectorio
