/*
 * Lists the resend of parked telemetry for each stream as a callable. Building the list sends
 * nothing; a stream's resend starts when its entry is called.
 */
#include "bootstrap/telemetry_resends.h"

#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/insights/application/insights_telemetry.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/telemetry/application/feature_telemetry.h"

namespace lectorio {

QList<TelemetryOnlineFlush::Flush> telemetryResends()
{
    // The position in the list is the running order. Each entry looks up its telemetry instance
    // when called and returns the flush's result to the runner.
    return {
        [] { return OnboardingTelemetry::instance().flushPendingOnBoot(); },
        [] { return DevotionalTelemetry::instance().flushPendingOnBoot(); },
        [] { return FeatureTelemetry::instance().flushPendingOnBoot(); },
        [] { return PathsTelemetry::instance().flushPendingOnBoot(); },
        [] { return InsightsTelemetry::instance().flushPendingOnBoot(); },
        [] { return BibleTelemetry::instance().flushPendingOnBoot(); },
    };
}

} // namespace lectorio
