/*
 * Keeps both process-wide hooks in function-local statics returned by reference, so each getter
 * and setter pair shares one slot that exists from its first use.
 */
#include "features/devotional/application/devotional_session_hooks.h"

namespace lectorio {
namespace {

DevotionalSessionTelemetry *&sessionTelemetrySlot()
{
    static DevotionalSessionTelemetry *telemetry = nullptr;
    return telemetry;
}

DevotionalSynthesisWarmUp &synthesisWarmUpSlot()
{
    static DevotionalSynthesisWarmUp warmUp;
    return warmUp;
}

} // namespace

DevotionalSessionTelemetry *devotionalSessionTelemetry() { return sessionTelemetrySlot(); }

void setDevotionalSessionTelemetry(DevotionalSessionTelemetry *telemetry) { sessionTelemetrySlot() = telemetry; }

// Hands back a copy, so a caller's function stays callable even if the slot is replaced meanwhile.
DevotionalSynthesisWarmUp devotionalSynthesisWarmUp() { return synthesisWarmUpSlot(); }

void setDevotionalSynthesisWarmUp(DevotionalSynthesisWarmUp warmUp) { synthesisWarmUpSlot() = std::move(warmUp); }

} // namespace lectorio
