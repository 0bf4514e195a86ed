#pragma once

#include "services/telemetry/telemetry_online_flush.h"

namespace lectorio {

// The six streams' resends of parked telemetry, in the order the boot and
// the connectivity watcher run them: onboarding, devotional, feature, paths,
// insights, Bible reader.
[[nodiscard]] QList<TelemetryOnlineFlush::Flush> telemetryResends();

} // namespace lectorio
