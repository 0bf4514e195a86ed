/*
 * Turns connectivity reports into the flag that telemetry sends read, and starts the stored
 * resends at each change from offline to online. Reports come from the source's signal and from
 * one direct check made at start, and both end in _onResults. A count of signals settles which of
 * the two is newer.
 */
#include "services/telemetry/telemetry_online_flush.h"

#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/network_type.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/async.h"

namespace lectorio {

namespace {

// Takes the flush by value, so the callable and its captures live in this coroutine's frame until
// its task ends.
detail::Detached runIgnoringFailure(TelemetryOnlineFlush::Flush flush)
{
    try {
        co_await flush();
    } catch (...) {
    }
}

} // namespace

TelemetryOnlineFlush &TelemetryOnlineFlush::instance()
{
    static TelemetryOnlineFlush watcher;
    return watcher;
}

void TelemetryOnlineFlush::start(QList<Flush> flushes, ConnectivitySource *source)
{
    _flushes = std::move(flushes);
    if (_source)
        return;
    try {
        _source = source ? source : &ConnectivityService::instance().source();
        connect(_source, &ConnectivitySource::kindsChanged, this, [this](const QList<ConnectionKind> &kinds) {
            ++_deliveries;
            _onResults(kinds);
        });
        // Asked only after subscribing, so a change during the check is still heard.
        startDetached(_checkOnce(this, _source, _deliveries));
    } catch (...) {
        // With no source kept, a later start tries to subscribe again.
        _source = nullptr;
    }
}

QCoro::Task<> TelemetryOnlineFlush::_checkOnce(QPointer<TelemetryOnlineFlush> self, QPointer<ConnectivitySource> source,
                                               int deliveriesBefore)
{
    QList<ConnectionKind> kinds;
    try {
        kinds = co_await source->checkConnectivity();
    } catch (...) {
        co_return;
    }
    // If the check began at count 0 and a signal has since made it 1, its answer is older and is
    // dropped.
    if (self && self->_source == source && self->_deliveries == deliveriesBefore)
        self->_onResults(kinds);
}

void TelemetryOnlineFlush::_onResults(const QList<ConnectionKind> &kinds)
{
    const bool online = !isOfflineList(kinds);
    const bool cameBack = online && !_lastOnline;
    _lastOnline = online;
    // Set before the flushes start, since a send returns false at once while the flag is off.
    setTelemetryOnline(online);
    if (!cameBack)
        return;
    const QList<Flush> flushes = _flushes;
    for (const Flush &flush : flushes)
        runIgnoringFailure(flush);
}

void TelemetryOnlineFlush::resetForTesting()
{
    if (_source)
        disconnect(_source, nullptr, this, nullptr);
    _source = nullptr;
    _flushes.clear();
    _lastOnline = true;
    _deliveries = 0;
    setTelemetryOnline(true);
}

} // namespace lectorio
