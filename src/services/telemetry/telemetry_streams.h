#pragma once

// The six telemetry streams: each its backend function and its device-wide
// pending key, one process-wide transport per stream, and the values every
// stream's record shares.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace lectorio {

class TelemetrySnapshotTransport;

enum class TelemetryStream { onboarding, devotional, feature, paths, insights, bible };

struct TelemetryStreamSpec {
    QString rpcName;
    QString pendingKey;
};

[[nodiscard]] TelemetryStreamSpec telemetryStreamSpec(TelemetryStream stream);
// The stream's process-wide transport over the process's backend client.
[[nodiscard]] TelemetrySnapshotTransport &telemetryTransport(TelemetryStream stream);

// "p_platform" of every stream's record.
[[nodiscard]] QString telemetryPlatform();
// The local date as "yyyy-MM-dd", the "p_day" of the day streams.
[[nodiscard]] QString telemetryDayKey(const QDate &date);

// Local now; tests give their own.
using TelemetryClock = std::function<QDateTime()>;
[[nodiscard]] TelemetryClock systemTelemetryClock();

// True when LECTORIO_TELEMETRY_OFF is set: the recorders stay disabled and
// the connectivity watcher is never started.
[[nodiscard]] bool telemetrySwitchedOff();

} // namespace lectorio
