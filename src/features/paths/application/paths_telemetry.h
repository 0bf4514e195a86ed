#pragma once

// How the paths tab is used, in both its modes, per device and local day:
// one short event per user action, the day's running totals sent to
// "record_paths_activity" 3 s after the last event (at once for completions
// and when the program leaves the foreground), parked when not accepted.

#include "features/paths/application/paths_mode.h"
#include "features/paths/application/paths_telemetry_day.h"
#include "features/paths/application/trivia_play_request.h"
#include "features/paths/application/trivia_question.h"
#include "services/telemetry/daily_telemetry_recorder.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {


// "easy" … "ramp".
[[nodiscard]] QString triviaLevelKey(TriviaLevel level);
// "chapter", "bible", "old_testament", "new_testament", "gospels", "missed".
[[nodiscard]] QString triviaScopeKey(TriviaScopeKind scope);
// "easy", "medium", "hard".
[[nodiscard]] QString triviaDifficultyKey(TriviaDifficulty difficulty);

class PathsTelemetry final : public DailyTelemetryRecorder {
    Q_OBJECT
public:
    // Raises the day's highest values from the stores that are loaded.
    using ReachStamp = std::function<void(PathsTelemetryDay &day)>;

    static constexpr qint64 kDwellCapMs = 3600000;
    static inline const QString kDayKey = QStringLiteral("paths_telemetry_day_v1");

    struct Options : DailyTelemetryRecorder::Options {
        Options() { debounce = std::chrono::milliseconds(3000); }
        // By default the path store, the trivia store and the streak store.
        ReachStamp stampReach;
    };

    // transport outlives the recorder.
    PathsTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent = nullptr);
    ~PathsTelemetry() override;

    // The process's recorder, on the paths stream's transport.
    [[nodiscard]] static PathsTelemetry &instance();

    [[nodiscard]] const PathsTelemetryDay &today() const { return _day; }

    void pageOpened(PathsMode mode);
    void modeShown(PathsMode mode);
    void pageLeft();
    void pathStarted();
    // kind: "catechism", "topic", "lexicon", "confession" or "analysis".
    void pathAnswered(const QString &kind, bool right);
    void pathCompleted();
    void triviaStarted(const TriviaPlayRequest &request);
    void triviaAnswered(TriviaDifficulty difficulty, bool right);
    void triviaCompleted(const TriviaPlayRequest &round);
    // The whole books the trivia hub counts as walked.
    void booksWalked(int count);

    // After the first frame and on reconnection: resends the parked
    // snapshot, then a finished day that waited behind it.
    QCoro::Task<> flushPendingOnBoot();

private:
    static QCoro::Task<> _sendClosedDay(QPointer<PathsTelemetry> self);
    static QCoro::Task<bool> _sendToday(QPointer<PathsTelemetry> self);
    // Today's record; after local midnight the old one waits to be sent and a new one begins.
    PathsTelemetryDay &_today();
    // Reads the stored record once; today's counts are added in.
    void _ensureLoaded() override;
    [[nodiscard]] bool _hasClosedDay() const override { return !_closedDays.isEmpty(); }
    void _beginToday() override { _today(); }
    QCoro::Task<> _sendNextClosedDay() override { return _sendClosedDay(this); }
    QCoro::Task<bool> _sendCurrentDay() override { return _sendToday(this); }
    void _persist(const PathsTelemetryDay &day);
    // The day with the time on screen of this run.
    [[nodiscard]] PathsTelemetryDay _withDwell() const;

    ReachStamp _stampReach;
    SlideDwellTracker *_tracker;
    PathsTelemetryDay _day;
    // Finished days still to be sent, oldest first.
    QList<PathsTelemetryDay> _closedDays;
    std::optional<QString> _modeKey;
    bool _loaded = false;
};

} // namespace lectorio
