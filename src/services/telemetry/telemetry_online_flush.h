#pragma once

#include "platform/connectivity_source.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Watches connectivity, keeps the telemetry online flag, and runs the streams'
// resends whenever the device comes back online. Started once per process,
// after the first frame, and never stopped.
class TelemetryOnlineFlush final : public QObject {
    Q_OBJECT
public:
    using Flush = std::function<QCoro::Task<>()>;

    [[nodiscard]] static TelemetryOnlineFlush &instance();

    // Keeps the flushes (a later call replaces them) and, on the first call,
    // subscribes to source, by default the connectivity service's, and asks it
    // once for the current kinds.
    void start(QList<Flush> flushes, ConnectivitySource *source = nullptr);
    [[nodiscard]] bool isWatching() const { return static_cast<bool>(_source); }

    // Online unless the list is empty or all "no connection"; coming back
    // online starts every flush in order, none awaited, failures ignored.
    void _onResults(const QList<ConnectionKind> &kinds);

    // Forgets the subscription and the flushes, and counts as online again.
    void resetForTesting();

private:
    TelemetryOnlineFlush() = default;
    static QCoro::Task<> _checkOnce(QPointer<TelemetryOnlineFlush> self, QPointer<ConnectivitySource> source,
                                    int deliveriesBefore);

    QPointer<ConnectivitySource> _source;
    QList<Flush> _flushes;
    bool _lastOnline = true;
    // Changes seen so far, so that a slow first check never overrides a newer change.
    int _deliveries = 0;
};

} // namespace lectorio
