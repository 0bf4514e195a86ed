#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests that need answers a real
// backend would not give on demand: chosen statuses, a body that stalls,
// a body without a length. Each connection answers one request and closes.
// Over TLS it shows the process's test certificate (test_tls_identity.h).

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio::test {

struct HttpRequest {
    QByteArray method;
    QString path;
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
};

struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Send this many body bytes, then keep the connection open and silent.
    std::optional<qsizetype> stallAfter;
    // Leave out Content-Length; the body ends when the connection closes.
    bool withoutLength = false;
    // After the body, this again and again as fast as the client reads,
    // until it goes (no length is sent).
    QByteArray endless;
    // Answer only after this long, as a slow server would.
    std::chrono::milliseconds delay{0};
    // Interim heads sent before the answer's own ("HTTP/1.1 100 Continue\r\n\r\n").
    QByteArray interim;
    // All of it (interim heads, head, body) `dripBytes` at a time, one piece
    // every `drip`, as a server that keeps a connection barely alive.
    std::chrono::milliseconds drip{0};
    qsizetype dripBytes = 1;
};

class LoopbackHttpServer final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpAnswer(const HttpRequest &)>;
    // tlsPreferringHttp2 picks HTTP/2 when the client offers it, as servers
    // on the internet do, and then speaks no HTTP it understands.
    enum class Transport { plain, tls, tlsPreferringHttp2 };

    explicit LoopbackHttpServer(Handler handler, QObject *parent = nullptr);
    LoopbackHttpServer(Transport transport, Handler handler, QObject *parent = nullptr);

    [[nodiscard]] QString url(const QString &path) const;
    [[nodiscard]] const QList<HttpRequest> &requests() const { return _requests; }
    [[nodiscard]] int countFor(const QString &path) const;

private:
    void serve(class QTcpSocket *socket);
    static void writeAnswer(class QTcpSocket *socket, const HttpRequest &request, const HttpAnswer &answer);

    Transport _transport;
    std::unique_ptr<QTcpServer> _server;
    Handler _handler;
    QList<HttpRequest> _requests;
};

} // namespace lectorio::test

// Answers in tables of cases.
Q_DECLARE_METATYPE(lectorio::test::HttpAnswer)
