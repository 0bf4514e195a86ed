#pragma once

// One stream's way to the backend: sends a record to the stream's function
// under a time limit and keeps the last unsent record in a device-wide
// pending slot, to be sent again at the next start or when the network returns.

#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class BackendClient;

// The process-wide online flag every send reads; online until the connectivity
// watcher reports otherwise.
[[nodiscard]] bool telemetryOnline();
void setTelemetryOnline(bool online);

class TelemetrySnapshotTransport final {
public:
    // The client, or null while none is initialised.
    using ClientSource = std::function<BackendClient *()>;

    static constexpr std::chrono::milliseconds kSendLimit{8000};

    TelemetrySnapshotTransport(QString rpcName, QString pendingKey, ClientSource client = processClientOrNull,
                               std::chrono::milliseconds sendLimit = kSendLimit);

    [[nodiscard]] const QString &rpcName() const { return _rpcName; }
    [[nodiscard]] const QString &pendingKey() const { return _pendingKey; }
    [[nodiscard]] bool isParked() const { return _parked; }

    // True when the function completed within the limit; false offline, on
    // any error or on the limit. Never throws.
    QCoro::Task<bool> send(Json record);
    // Stores the record in the pending slot, unless the slot holds a record
    // of an earlier day (its "p_day"), which is kept: that day has nowhere
    // else to wait. True when parked. Never throws.
    bool park(const Json &record);
    // Removes the slot when this process parked it and the slot's record is
    // one `sent` supersedes (the same day); a record parked by an earlier
    // process, or of an earlier day, stays for flushPending.
    void clearParked(const Json &sent);
    // Sends the slot's record, when it holds an object, and removes the slot
    // once accepted, provided it still holds the text that was sent. Never fails.
    QCoro::Task<> flushPending();
    // Whether the slot holds anything.
    [[nodiscard]] bool hasPending() const;

    [[nodiscard]] static BackendClient *processClientOrNull();

private:
    [[nodiscard]] std::optional<QString> _slotText() const;

    QString _rpcName;
    QString _pendingKey;
    ClientSource _client;
    std::chrono::milliseconds _sendLimit;
    bool _parked = false;
};

// Sends, or parks when not accepted; true when accepted. After an accepted
// send an older parked record goes out too: the backend is reachable.
QCoro::Task<bool> sendOrParkTelemetry(TelemetrySnapshotTransport *transport, Json record);

} // namespace lectorio
