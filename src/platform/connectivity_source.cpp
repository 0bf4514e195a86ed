/*
 * Turns Qt's reachability and transport medium into a list holding one connection kind, and
 * signals when that list differs from the last one kept. A check goes through watch first, so
 * asking once also subscribes to later changes. Both Qt signals lead to the same comparison, which
 * reads the state anew.
 */
#include "platform/connectivity_source.h"

#include <QNetworkInformation>

namespace lectorio {

namespace {

QNetworkInformation *networkInformation()
{
    // The load runs at the first call and its result is kept, so a failed load is not tried again.
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    return loaded ? QNetworkInformation::instance() : nullptr;
}

ConnectionKind kindOfMedium(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return ConnectionKind::ethernet;
    case QNetworkInformation::TransportMedium::WiFi:
        return ConnectionKind::wifi;
    case QNetworkInformation::TransportMedium::Cellular:
        return ConnectionKind::mobile;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return ConnectionKind::bluetooth;
    case QNetworkInformation::TransportMedium::Unknown:
        break;
    }
    return ConnectionKind::other;
}

} // namespace

void SystemConnectivitySource::watch()
{
    if (_watching)
        return;
    _watching = true;
    QNetworkInformation *info = networkInformation();
    // Taken before the signals are connected, so the first report is compared with the state at
    // the start of watching.
    _last = currentKinds();
    if (!info)
        return;
    connect(info, &QNetworkInformation::reachabilityChanged, this, &SystemConnectivitySource::emitIfChanged);
    connect(info, &QNetworkInformation::transportMediumChanged, this, &SystemConnectivitySource::emitIfChanged);
}

QCoro::Task<QList<ConnectionKind>> SystemConnectivitySource::checkConnectivity()
{
    watch();
    co_return currentKinds();
}

QList<ConnectionKind> SystemConnectivitySource::currentKinds() const
{
    const QNetworkInformation *info = networkInformation();
    if (!info)
        return {ConnectionKind::other};
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return {ConnectionKind::none};
    case QNetworkInformation::Reachability::Unknown:
        return {ConnectionKind::other};
    // Local, site and online reachability all count as connected, so the medium alone names the
    // kind.
    default:
        return {kindOfMedium(info->transportMedium())};
    }
}

void SystemConnectivitySource::emitIfChanged()
{
    QList<ConnectionKind> kinds = currentKinds();
    if (kinds == _last)
        return;
    _last = kinds;
    Q_EMIT kindsChanged(_last);
}

} // namespace lectorio
