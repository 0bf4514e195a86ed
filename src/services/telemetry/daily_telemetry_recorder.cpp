#include "services/telemetry/daily_telemetry_recorder.h"

#include "services/session/device_registration_service.h"
#include "services/telemetry/daily_telemetry_flush.h"

namespace lectorio {

namespace {

QCoro::Task<QString> processDeviceId() { co_return co_await DeviceRegistrationService::instance().getDeviceId(); }

} // namespace

DailyTelemetryRecorder::DailyTelemetryRecorder(TelemetrySnapshotTransport &transport, Options &options, QObject *parent)
    : QObject(parent), _transport(transport), _enabled(options.enabled), _clock(std::move(options.clock)),
      _deviceId(options.deviceId ? std::move(options.deviceId) : processDeviceId)
{
}

DailyTelemetryRecorder::~DailyTelemetryRecorder() = default;

void DailyTelemetryRecorder::startFlush(std::chrono::milliseconds debounce, bool mayRun)
{
    _flusher = new DailyTelemetryFlush(debounce, mayRun,
                                       {.ensureLoaded = [this] { _ensureLoaded(); },
                                        .hasClosedDay = [this] { return _hasClosedDay(); },
                                        .sendClosedDay = [this] { return _sendNextClosedDay(); },
                                        .rollDay = [this] { _beginToday(); },
                                        .sendToday = [this] { return _sendCurrentDay(); }},
                                       this);
}

bool DailyTelemetryRecorder::isFlushing() const { return _flusher->isFlushing(); }

std::optional<std::chrono::milliseconds> DailyTelemetryRecorder::scheduledSendIn() const
{
    return _flusher->scheduledSendIn();
}

void DailyTelemetryRecorder::useTimers(const OneShotTimers &timers) { _flusher->useTimers(timers); }

void DailyTelemetryRecorder::_mark(bool immediate) { _flusher->mark(immediate); }

QCoro::Task<> DailyTelemetryRecorder::_flush() { return _flusher->flush(); }

} // namespace lectorio
