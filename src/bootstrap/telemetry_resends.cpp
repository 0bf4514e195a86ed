#include "bootstrap/telemetry_resends.h"

#include "features/bible/application/telemetry/bible_telemetry.h"
#include "features/insights/application/insights_telemetry.h"
#include "features/onboarding/application/onboarding_telemetry.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/telemetry/application/feature_telemetry.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "services/telemetry/telemetry_streams.h"

namespace lectorio {

namespace {

// A stream whose recorder is not built yet: its parked payload, if any.
TelemetryOnlineFlush::Flush transportResend(TelemetryStream stream)
{
    return [stream] { return telemetryTransport(stream).flushPending(); };
}

} // namespace

QList<TelemetryOnlineFlush::Flush> telemetryResends()
{
    return {
        [] { return OnboardingTelemetry::instance().flushPendingOnBoot(); },
        transportResend(TelemetryStream::devotional),
        [] { return FeatureTelemetry::instance().flushPendingOnBoot(); },
        [] { return PathsTelemetry::instance().flushPendingOnBoot(); },
        [] { return InsightsTelemetry::instance().flushPendingOnBoot(); },
        [] { return BibleTelemetry::instance().flushPendingOnBoot(); },
    };
}

} // namespace lectorio
