#pragma once

// What the day-by-day recorders share: the stream's transport, the switch,
// the clock, the device id and the send rhythm of DailyTelemetryFlush, driven
// by the recorder's own steps (load, finished days, today).

#include "services/telemetry/slide_dwell_tracker.h"
#include "services/telemetry/telemetry_streams.h"
#include "utils/one_shot_timer.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class DailyTelemetryFlush;
class TelemetrySnapshotTransport;

class DailyTelemetryRecorder : public QObject {
    Q_OBJECT
public:
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    struct Options {
        bool enabled = !telemetrySwitchedOff();
        std::chrono::milliseconds debounce{5000};
        TelemetryClock clock = systemTelemetryClock();
        DwellClock dwellClock = steadyDwellClock();
        // By default the process's device id.
        DeviceIdSource deviceId;
    };

    ~DailyTelemetryRecorder() override;

    [[nodiscard]] bool isEnabled() const { return _enabled; }
    [[nodiscard]] bool isFlushing() const;
    // How long until the debounced send; none when none is waiting.
    [[nodiscard]] std::optional<std::chrono::milliseconds> scheduledSendIn() const;
    // Times the quiet interval before a send on these timers.
    void useTimers(const OneShotTimers &timers);

    void _mark(bool immediate = false);
    QCoro::Task<> _flush();

protected:
    // transport outlives the recorder; the clock and device id are taken from the options.
    DailyTelemetryRecorder(TelemetrySnapshotTransport &transport, Options &options, QObject *parent);
    // Once the recorder's own parts exist: the flush runs its steps only when mayRun.
    void startFlush(std::chrono::milliseconds debounce, bool mayRun);

    // Reads the stored day record once.
    virtual void _ensureLoaded() = 0;
    [[nodiscard]] virtual bool _hasClosedDay() const = 0;
    // Sends the oldest finished day.
    virtual QCoro::Task<> _sendNextClosedDay() = 0;
    // Starts a new day record when the local date moved on.
    virtual void _beginToday() = 0;
    // Saves and sends today's record; false stops the flush.
    virtual QCoro::Task<bool> _sendCurrentDay() = 0;

    TelemetrySnapshotTransport &_transport;
    const bool _enabled;
    TelemetryClock _clock;
    DeviceIdSource _deviceId;
    DailyTelemetryFlush *_flusher = nullptr;
};

} // namespace lectorio
