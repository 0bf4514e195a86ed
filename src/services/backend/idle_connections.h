#pragma once

// Connections a server keeps open after an answer, held for the next request
// to the same origin, as a browser does: no new handshake for each call. A
// connection the server closes, or that sends anything while idle, is dropped;
// one idle for kIdleLimit is closed.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSslConfiguration>

#include <chrono>

class QAbstractSocket;
class QNetworkRequest;

namespace lectorio {

class IdleConnections final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kIdleLimit{30};
    static constexpr int kPerOrigin = 6;

    // The calling thread's connections; they go with the application.
    static IdleConnections &ofThisThread();

    // A connection still open to the request's origin, or null. The caller owns it.
    [[nodiscard]] QAbstractSocket *take(const QNetworkRequest &request);
    // Holds a connection at rest (its answer read to the end, nothing pending).
    void keep(const QNetworkRequest &request, QAbstractSocket *socket);
    // Connections held for the request's origin.
    [[nodiscard]] int heldFor(const QNetworkRequest &request) const;

private:
    explicit IdleConnections(QObject *parent);
    struct Held {
        QAbstractSocket *socket;
        QSslConfiguration tls;
        class QTimer *limit;
    };
    static QString originOf(const QNetworkRequest &request);
    // Out of the pool, no longer watched; the caller disposes of it.
    void release(const Held &held);
    void drop(QAbstractSocket *socket);

    QHash<QString, QList<Held>> _held;
};

} // namespace lectorio
