/*
 * Tracks whether the device is online and lets others rerun work when it returns. The first
 * platform answer and the later change events both pass through one setter, which signals only
 * real flips.
 */
#include "shared/state/connectivity_store.h"

#include "services/connectivity/connectivity_service.h"
#include "utils/async.h"
#include "utils/first_frame_gate.h"

namespace lectorio {

ConnectivityStore::ConnectivityStore(QObject *parent) : QObject(parent)
{
    // Asking the platform loads its network-status plugin, which the first frame need not wait for.
    FirstFrameGate::instance().whenOpen(this, [this] { startDetached(start(this)); });
}

QCoro::Task<> ConnectivityStore::start(QPointer<ConnectivityStore> self)
{
    const NetworkType type = co_await ConnectivityService::instance().currentType();
    // The store may have been destroyed or disposed during the await; subscribing then would undo
    // the disposal.
    if (!self || self->_disposed)
        co_return;
    self->setOnline(type != NetworkType::offline);
    // Only now, so that the first answer never overwrites a later change.
    ConnectivityStore *store = self.data();
    self->_subscription = connect(&ConnectivityService::instance().source(), &ConnectivitySource::kindsChanged, store,
                                  [store](const QList<ConnectionKind> &kinds) { store->setOnline(!isOfflineList(kinds)); });
}

void ConnectivityStore::setOnline(bool online)
{
    if (online == _online)
        return;
    _online = online;
    Q_EMIT changed();
}

void ConnectivityStore::dispose()
{
    _disposed = true;
    // Harmless before the subscription exists, as disconnecting an empty connection does nothing.
    disconnect(_subscription);
}

void whenBackOnline(QObject &receiver, ConnectivityStore *connectivity, std::function<void()> readAgain)
{
    if (!connectivity)
        return;
    QObject::connect(connectivity, &ConnectivityStore::changed, &receiver,
                     [store = QPointer(connectivity), readAgain = std::move(readAgain)] {
                         // The signal fires on loss as well as on return, so the state is checked
                         // before reading again.
                         if (store && store->isOnline())
                             readAgain();
                     });
}

} // namespace lectorio
