#pragma once

// The send rhythm of the daily telemetry recorders: a count marks the day
// changed and sends after a quiet interval (or at once); a flush sends the
// finished days first, oldest first, rolls to a new day when the local date
// moved on, then sends today's running totals, until nothing is left.

#include "utils/one_shot_timer.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class DailyTelemetryFlush final : public QObject {
    Q_OBJECT
public:
    // The recorder's own parts of a flush; each runs while the recorder lives.
    struct Steps {
        // Reads the stored day record, once.
        std::function<void()> ensureLoaded;
        std::function<bool()> hasClosedDay;
        // Takes the oldest finished day and sends or parks it.
        std::function<QCoro::Task<>()> sendClosedDay;
        // Closes today's record when the local date changed.
        std::function<void()> rollDay;
        // Banks the time on screen, saves and sends today's record; false stops the flush.
        std::function<QCoro::Task<bool>()> sendToday;
    };

    // Owned by the recorder, whose life bounds the steps. A flush that may not
    // run does nothing.
    DailyTelemetryFlush(std::chrono::milliseconds debounce, bool mayRun, Steps steps, QObject *parent);

    // A change: sends after the quiet interval, each change pushing it a
    // whole interval on (without `restart`, a send already waiting stays
    // due); `immediate` sends now.
    void mark(bool immediate = false, bool restart = true);
    // Runs a flush unless one is running.
    QCoro::Task<> flush();

    [[nodiscard]] bool isFlushing() const { return _flushing; }
    [[nodiscard]] bool isDirty() const { return _dirty; }
    // What waited behind a parked snapshot counts as a change.
    void setDirty() { _dirty = true; }
    // How long until the debounced send; none when none is waiting.
    [[nodiscard]] std::optional<std::chrono::milliseconds> scheduledSendIn() const;
    // Times the quiet interval on these timers (a waiting send is dropped).
    void useTimers(const OneShotTimers &timers);

private:
    static QCoro::Task<> run(QPointer<DailyTelemetryFlush> self);

    std::chrono::milliseconds _debounce;
    const bool _mayRun;
    Steps _steps;
    // Each change pushes the send a whole interval on, to the millisecond.
    std::unique_ptr<OneShotTimer> _debounceTimer;
    bool _dirty = false;
    bool _flushing = false;
};

} // namespace lectorio
