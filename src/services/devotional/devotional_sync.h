#pragma once

#include "services/devotional/devotional_remote_state.h"
#include "services/devotional/devotional_state_remote.h"
#include "services/devotional/devotional_sync_stores.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// Keeps the devotional walk's state in the user's one backend row: pulls it
// into the three stores and pushes their combined state after every change,
// through one push loop. The row carries the moment of the change it holds;
// a push the backend refuses because it holds a later one leads to a pull.
class DevotionalSync final : public QObject {
    Q_OBJECT
public:
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    DevotionalSync(DevotionalStateRemote::ClientSource client, DeviceIdSource deviceId, QObject *parent = nullptr);

    // Over the process's backend client and device id.
    [[nodiscard]] static DevotionalSync &instance();

    // Binds the stores (a later call rebinds them) and starts a pull.
    void attach(DevotionalProfileSyncStore *profile, DevotionalReadingPlanSyncStore *plan, DevotionalStreakSyncStore *streak);
    // Pulls the row into the stores, then asks for a push when the stores
    // hold what the row lacks. A pull that comes back after the signed-in
    // user changed is dropped. Nothing is pushed for a user before a pull of
    // theirs has come back: a change before it starts one instead.
    QCoro::Task<> pullAndMerge();

    [[nodiscard]] bool isPushing() const { return _pushing; }
    [[nodiscard]] bool isPulling() const { return _pullsUnderWay > 0; }

    // The push trigger: a change of any bound store, at this moment.
    void _onStoreChanged();
    void _queuePush();
    // None unless all three stores are bound and hold the signed-in user's data.
    [[nodiscard]] std::optional<DevotionalRemoteState> _currentState() const;

private:
    QCoro::Task<> _runPushLoop();
    static QCoro::Task<> _pullAfterRefusal(QPointer<DevotionalSync> self);
    [[nodiscard]] bool _allBound() const { return _streak && _profile && _plan; }

    DevotionalStateRemote _remote;
    DeviceIdSource _deviceId;
    QPointer<DevotionalStreakSyncStore> _streak;
    QPointer<DevotionalProfileSyncStore> _profile;
    QPointer<DevotionalReadingPlanSyncStore> _plan;
    bool _pushing = false;
    bool _dirty = false;
    bool _pullingAfterRefusal = false;
    int _pullsUnderWay = 0;
    // The user whose row the stores last merged; none after a sign-out.
    std::optional<QString> _pulledUserId;
    // When the stores last changed (UTC); none before the first change.
    std::optional<QDateTime> _changedAt;
};

} // namespace lectorio
