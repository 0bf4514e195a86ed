#include "services/telemetry/daily_telemetry_flush.h"

#include "utils/async.h"
#include "utils/precise_one_shot_timers.h"

namespace lectorio {

DailyTelemetryFlush::DailyTelemetryFlush(std::chrono::milliseconds debounce, bool mayRun, Steps steps,
                                         QObject *parent)
    : QObject(parent), _debounce(debounce), _mayRun(mayRun), _steps(std::move(steps)),
      _debounceTimer(preciseEventLoopTimers()())
{
}

void DailyTelemetryFlush::useTimers(const OneShotTimers &timers) { _debounceTimer = timers(); }

void DailyTelemetryFlush::mark(bool immediate, bool restart)
{
    _dirty = true;
    if (!immediate && !restart && _debounceTimer->isActive())
        return;
    _debounceTimer->stop();
    if (immediate)
        startDetached(run(this));
    else
        _debounceTimer->start(_debounce, [this] { startDetached(run(this)); });
}

QCoro::Task<> DailyTelemetryFlush::flush() { return run(this); }

std::optional<std::chrono::milliseconds> DailyTelemetryFlush::scheduledSendIn() const
{
    if (!_debounceTimer->isActive())
        return std::nullopt;
    return _debounceTimer->remaining();
}

QCoro::Task<> DailyTelemetryFlush::run(QPointer<DailyTelemetryFlush> self)
{
    if (!self || !self->_mayRun || self->_flushing)
        co_return;
    self->_flushing = true;
    try {
        self->_steps.ensureLoaded();
        while (self) {
            if (self->_steps.hasClosedDay()) {
                QCoro::Task<> closed = self->_steps.sendClosedDay();
                co_await std::move(closed);
                continue;
            }
            if (!self->_dirty)
                break;
            self->_dirty = false;
            self->_steps.rollDay();
            if (self->_steps.hasClosedDay()) {
                self->_dirty = true;
                continue;
            }
            QCoro::Task<bool> today = self->_steps.sendToday();
            if (!co_await std::move(today))
                break;
        }
    } catch (...) {
    }
    if (self)
        self->_flushing = false;
}

} // namespace lectorio
