/*
 * Maps each stream to its backend function and pending key, and builds that stream's transport on
 * first use. It also supplies the platform name, day key and clock that records are made with, and
 * the environment switch for telemetry.
 */
#include "services/telemetry/telemetry_streams.h"

#include "services/telemetry/telemetry_snapshot_transport.h"

#include <array>
#include <memory>

namespace lectorio {

// Each key must stay distinct, since streams sharing one would overwrite each other's parked
// record. Changing a key leaves a record parked under the old one unsent.
TelemetryStreamSpec telemetryStreamSpec(TelemetryStream stream)
{
    switch (stream) {
    case TelemetryStream::onboarding:
        return {QStringLiteral("record_onboarding_progress"), QStringLiteral("onboarding_telemetry_pending_v1")};
    case TelemetryStream::devotional:
        return {QStringLiteral("record_devotional_activity"), QStringLiteral("devotional_telemetry_pending_v1")};
    case TelemetryStream::feature:
        return {QStringLiteral("record_feature_activity"), QStringLiteral("feature_telemetry_pending_v1")};
    case TelemetryStream::paths:
        return {QStringLiteral("record_paths_activity"), QStringLiteral("paths_telemetry_pending_v1")};
    case TelemetryStream::insights:
        return {QStringLiteral("record_insights_activity"), QStringLiteral("insights_telemetry_pending_v1")};
    case TelemetryStream::bible:
        return {QStringLiteral("record_bible_activity"), QStringLiteral("bible_telemetry_pending_v1")};
    }
    return {};
}

TelemetrySnapshotTransport &telemetryTransport(TelemetryStream stream)
{
    // Indexed by the enum's order, so a seventh stream needs a larger array; at() throws for an
    // index past the end. The transports are held by pointer and not replaced, so returned
    // references stay valid.
    static std::array<std::unique_ptr<TelemetrySnapshotTransport>, 6> transports;
    std::unique_ptr<TelemetrySnapshotTransport> &slot = transports.at(static_cast<std::size_t>(stream));
    if (!slot) {
        TelemetryStreamSpec spec = telemetryStreamSpec(stream);
        slot = std::make_unique<TelemetrySnapshotTransport>(std::move(spec.rpcName), std::move(spec.pendingKey));
    }
    return *slot;
}

QString telemetryPlatform() { return QStringLiteral("windows"); }

// Zero padding makes text order match date order, which the transport's park relies on.
QString telemetryDayKey(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

TelemetryClock systemTelemetryClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

// Only the variable's presence counts: an empty value or "0" also switches telemetry off.
bool telemetrySwitchedOff() { return qEnvironmentVariableIsSet("LECTORIO_TELEMETRY_OFF"); }

} // namespace lectorio
