/*
 * Delivers one stream's records by remote call and falls back on a single preference slot when a
 * call is not accepted. sendOrParkTelemetry drives the usual path: send, then either park the
 * record or clear what it supersedes and flush what remains. Failures end as false or as an
 * unchanged slot, not as exceptions. The slot outlives the process, while _parked only tells
 * whether this process filled it.
 */
#include "services/telemetry/telemetry_snapshot_transport.h"

#include "platform/preference_store.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"

namespace lectorio {

namespace {

// Starts true, so sends made before the first connectivity report are attempted.
bool g_online = true;

// The record's day key, or none for a stream without days.
std::optional<QString> dayOfRecord(const Json &record)
{
    if (!record.is_object())
        return std::nullopt;
    const auto day = record.find("p_day");
    if (day == record.end() || !day->is_string())
        return std::nullopt;
    return QString::fromStdString(day->get<std::string>());
}

// Drops the call's result, so that withTimeout has only completion to report, and owns its
// arguments while the call runs.
QCoro::Task<> callFunction(BackendClient *client, QString rpcName, Json record)
{
    co_await client->rpc(std::move(rpcName), std::move(record));
}

} // namespace

bool telemetryOnline() { return g_online; }

void setTelemetryOnline(bool online) { g_online = online; }

TelemetrySnapshotTransport::TelemetrySnapshotTransport(QString rpcName, QString pendingKey, ClientSource client,
                                                       std::chrono::milliseconds sendLimit)
    : _rpcName(std::move(rpcName)), _pendingKey(std::move(pendingKey)), _client(std::move(client)),
      _sendLimit(sendLimit)
{
}

BackendClient *TelemetrySnapshotTransport::processClientOrNull()
{
    SupabaseService &service = SupabaseService::instance();
    return service.isInitialized() ? &service.client() : nullptr;
}

QCoro::Task<bool> TelemetrySnapshotTransport::send(Json record)
{
    if (!telemetryOnline())
        co_return false;
    try {
        // Asked for at each send, so a transport built before the session is initialised works
        // once a client exists.
        BackendClient *client = _client ? _client() : nullptr;
        if (!client)
            co_return false;
        co_return co_await withTimeout(callFunction(client, _rpcName, std::move(record)), _sendLimit);
    } catch (...) {
        co_return false;
    }
}

bool TelemetrySnapshotTransport::park(const Json &record)
{
    try {
        const std::optional<QString> day = dayOfRecord(record);
        if (const std::optional<QString> held = _slotText(); held && day) {
            const std::optional<Json> heldRecord = json::parseObjectOrNone(*held);
            const std::optional<QString> heldDay = heldRecord ? dayOfRecord(*heldRecord) : std::nullopt;
            // Day keys compare as text. A held record of the ninth stays when one of the tenth
            // arrives, and the new one is refused; a held record of the same or a later day is
            // overwritten, as is one without a readable day.
            if (heldDay && *heldDay < *day)
                return false;
        }
        PreferenceStore::instance().setString(_pendingKey, QString::fromStdString(record.dump()));
        _parked = true;
        return true;
    } catch (...) {
        return false;
    }
}

void TelemetrySnapshotTransport::clearParked(const Json &sent)
{
    if (!_parked)
        return;
    try {
        const std::optional<QString> held = _slotText();
        const std::optional<Json> heldRecord = held ? json::parseObjectOrNone(*held) : std::nullopt;
        // Two records without a day compare equal, so a stream without days clears its slot here.
        // Held text that does not parse is removed too.
        if (heldRecord && dayOfRecord(*heldRecord) != dayOfRecord(sent))
            return;
        _parked = false;
        PreferenceStore::instance().remove(_pendingKey);
    } catch (...) {
    }
}

QCoro::Task<> TelemetrySnapshotTransport::flushPending()
{
    try {
        const std::optional<QString> text = _slotText();
        if (!text)
            co_return;
        std::optional<Json> record = json::parseObjectOrNone(*text);
        if (!record)
            co_return;
        // A refused record stays in the slot for the next flush.
        if (!co_await send(std::move(*record)))
            co_return;
        // A record parked while this one was on its way is newer: keep it.
        if (_slotText() == text)
            PreferenceStore::instance().remove(_pendingKey);
    } catch (...) {
    }
}

bool TelemetrySnapshotTransport::hasPending() const
{
    try {
        return _slotText().has_value();
    } catch (...) {
        return false;
    }
}

std::optional<QString> TelemetrySnapshotTransport::_slotText() const
{
    return PreferenceStore::instance().getString(_pendingKey);
}

QCoro::Task<bool> sendOrParkTelemetry(TelemetrySnapshotTransport *transport, Json record)
{
    // Sends a copy, because the record is needed again for park or clearParked.
    QCoro::Task<bool> sending = transport->send(record);
    if (!co_await std::move(sending)) {
        transport->park(record);
        co_return false;
    }
    // Clearing comes before the flush, or a same-day record parked by this process would be sent
    // after the newer one that replaced it.
    transport->clearParked(record);
    if (transport->hasPending()) {
        QCoro::Task<> resending = transport->flushPending();
        co_await std::move(resending);
    }
    co_return true;
}

} // namespace lectorio
