#pragma once

#include "services/devotional/devotional_remote_state.h"

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BackendClient;

// The state as the backend holds it, with the moment it last changed (none
// when the row has no readable one).
struct DevotionalRemoteRow {
    DevotionalRemoteState state;
    std::optional<QDateTime> updatedAt;
};

// The signed-in user's one row of user_devotional_state. The row's user is
// always the session's.
class DevotionalStateRemote final {
public:
    // The client, or null while it is not initialised.
    using ClientSource = std::function<BackendClient *()>;

    explicit DevotionalStateRemote(ClientSource client);

    // Replaces the user's row with the state as of `changedAt`, unless the
    // backend holds a later one: false then (it stays as it is). True when
    // signed out. Request failures reach the caller.
    QCoro::Task<bool> push(DevotionalRemoteState state, QString deviceId, QDateTime changedAt) const;
    // The user's row; none when signed out, when there is no row or it is
    // not an object. A wrongly typed today key, profile time or active book throws.
    QCoro::Task<std::optional<DevotionalRemoteRow>> pull() const;

    [[nodiscard]] static DevotionalRemoteState _fromRow(const Json &row);
    // Every column but user_id, which the query takes from the session.
    [[nodiscard]] static Json _toRow(const DevotionalRemoteState &state, const QString &deviceId, const QDateTime &changedAt);
    // The id of the signed-in user, empty when there is none.
    [[nodiscard]] QString signedInUserId() const;

private:
    [[nodiscard]] BackendClient *_signedInClient() const;

    ClientSource _client;
};

} // namespace lectorio
