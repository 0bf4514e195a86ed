/*
 * Pools open sockets by origin and hands them back for later requests. keep() parks a socket and
 * watches it with signals and a one-shot timer; take() gives out the newest one that still fits. A
 * socket leaves through take() or drop(), and both call release() first, so that nothing it emits
 * afterwards reaches the pool. All state is in _held, where an origin whose list runs empty is
 * erased.
 */
#include "services/backend/idle_connections.h"

#include <QCoreApplication>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace lectorio {

IdleConnections::IdleConnections(QObject *parent) : QObject(parent) {}

IdleConnections &IdleConnections::ofThisThread()
{
    // Turns null when the pool is deleted, so a later call on this thread makes a new pool instead
    // of using a dangling pointer.
    static thread_local QPointer<IdleConnections> connections;
    if (!connections) {
        // Parented to the application in its thread, so that it closes before the network layer goes.
        QObject *owner = QThread::currentThread() == QCoreApplication::instance()->thread()
                             ? QCoreApplication::instance()
                             : nullptr;
        connections = new IdleConnections(owner);
        if (!owner)
            connect(QThread::currentThread(), &QThread::finished, connections, &QObject::deleteLater);
    }
    return *connections;
}

QString IdleConnections::originOf(const QNetworkRequest &request)
{
    const QUrl url = request.url();
    const bool tls = url.scheme() == QLatin1String("https");
    // The port is always written out, so an https URL without one and an https URL naming 443
    // share a key. The peer name is part of it because a certificate checked for one name says
    // nothing about another.
    return url.scheme() + QLatin1String("://") + url.host(QUrl::FullyEncoded) + QLatin1Char(':') +
           QString::number(url.port(tls ? 443 : 80)) + QLatin1Char('|') + request.peerVerifyName();
}

QAbstractSocket *IdleConnections::take(const QNetworkRequest &request)
{
    const auto found = _held.find(originOf(request));
    if (found == _held.end())
        return nullptr;
    const bool tls = request.url().scheme() == QLatin1String("https");
    QList<Held> &held = *found;
    QAbstractSocket *open = nullptr;
    // Going backwards keeps the lower indexes valid after takeAt(). Sockets with another TLS
    // configuration stay held; dead ones met on the way are discarded.
    for (qsizetype i = held.size() - 1; i >= 0 && !open; --i) {
        if (tls && held.at(i).tls != request.sslConfiguration())
            continue;
        const Held taken = held.takeAt(i);
        release(taken);
        // Unread bytes belong to no request and would be taken for the start of the next answer.
        if (taken.socket->state() == QAbstractSocket::ConnectedState && taken.socket->bytesAvailable() == 0) {
            open = taken.socket;
        } else {
            taken.socket->abort();
            taken.socket->deleteLater();
        }
    }
    if (held.isEmpty())
        _held.erase(found);
    return open;
}

void IdleConnections::release(const Held &held)
{
    // Must come before any abort(): that can emit disconnected, which would enter drop() again.
    held.socket->disconnect(this);
    held.socket->setParent(nullptr);
    // Its own timeout may be what let the connection go.
    held.limit->stop();
    held.limit->disconnect(this);
    held.limit->deleteLater();
}

void IdleConnections::keep(const QNetworkRequest &request, QAbstractSocket *socket)
{
    QList<Held> &held = _held[originOf(request)];
    // A full origin keeps what it has and closes the newcomer: with six held, the seventh is
    // aborted.
    if (held.size() >= kPerOrigin) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->setParent(this);
    auto *limit = new QTimer(this);
    held.append({socket, request.sslConfiguration(), limit});
    // Anything from an idle connection is the server closing it or speaking out of turn.
    connect(socket, &QAbstractSocket::readyRead, this, [this, socket] { drop(socket); });
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] { drop(socket); });
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, this, [this, socket] { drop(socket); });
    limit->start(kIdleLimit);
}

int IdleConnections::heldFor(const QNetworkRequest &request) const
{
    return int(_held.value(originOf(request)).size());
}

void IdleConnections::drop(QAbstractSocket *socket)
{
    // The signals name only the socket, so every origin is searched. The return after erasing
    // matters, as the iterator is no longer valid then.
    for (auto it = _held.begin(); it != _held.end(); ++it) {
        const qsizetype at =
            std::find_if(it->cbegin(), it->cend(), [socket](const Held &held) { return held.socket == socket; }) -
            it->cbegin();
        if (at == it->size())
            continue;
        release(it->takeAt(at));
        if (it->isEmpty())
            _held.erase(it);
        socket->abort();
        socket->deleteLater();
        return;
    }
}

} // namespace lectorio
