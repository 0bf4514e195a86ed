/*
 * Accepts loopback connections, gathers each one's bytes until a request is complete, records it,
 * asks the handler for an answer and writes that as the answer's fields direct. The constructor
 * chooses a plain or a TLS server and sends its new connections to serve(), which parses and calls
 * writeAnswer(). Everything runs from socket and timer signals, so the event loop has to turn for
 * a client to be answered. Sockets own their timers and writing callbacks, which end with the
 * connection.
 */
#include "support/loopback_http_server.h"

#include "support/test_tls_identity.h"

#include <QSslConfiguration>
#include <QSslServer>

#include <QTcpSocket>
#include <QTimer>

namespace lectorio::test {
namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Parses a complete request from the buffer, or none while it is incomplete.
std::optional<HttpRequest> parseRequest(const QByteArray &buffer)
{
    // The blank line ends the head; until it has arrived nothing is parsed.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // Splitting at the line feed leaves a carriage return on each line, which the trimming below
    // removes.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    HttpRequest request;
    request.method = start.value(0);
    request.path = QString::fromUtf8(start.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Skips lines with no colon or no name before it. Names are stored in lower case, so
        // lookups such as "content-length" work however the client spells them.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A request without the header counts as having no body. With headEnd 50 and a length of 10,
    // the request is complete at 64 bytes: the head, the four bytes of the blank line, then the
    // body.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return std::nullopt;
    request.body = buffer.mid(headEnd + 4, length);
    return request;
}

// Writes `bytes` a piece at a time, then closes.
void drip(QTcpSocket *socket, const QByteArray &bytes, const HttpAnswer &answer)
{
    // A child of the socket, so a client that leaves early takes the timer with it.
    auto *timer = new QTimer(socket);
    // Shared because the callback has to remember its place from one tick to the next.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, bytes, piece = answer.dripBytes] {
        // The last piece may be shorter: 10 bytes in pieces of 4 go out as 4, 4 and 2, and the
        // count ends at 12, which stops the timer.
        socket->write(bytes.mid(*sent, piece));
        *sent += piece;
        if (*sent < bytes.size())
            return;
        timer->stop();
        socket->disconnectFromHost();
    });
    timer->start(answer.drip);
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler, QObject *parent)
    : LoopbackHttpServer(Transport::plain, std::move(handler), parent)
{
}

LoopbackHttpServer::LoopbackHttpServer(Transport transport, Handler handler, QObject *parent)
    : QObject(parent), _transport(transport), _handler(std::move(handler))
{
    if (transport != Transport::plain) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(testTlsIdentity().certificate);
        configuration.setPrivateKey(testTlsIdentity().key);
        // The order is the preference: HTTP/2 is named first, and HTTP/1.1 remains for clients
        // that do not offer it.
        if (transport == Transport::tlsPreferringHttp2)
            configuration.setAllowedNextProtocols(
                {QSslConfiguration::ALPNProtocolHTTP2, QSslConfiguration::NextProtocolHttp1_1});
        server->setSslConfiguration(configuration);
        _server = std::move(server);
    } else {
        _server = std::make_unique<QTcpServer>();
    }
    // Port 0 lets the system pick a free port, so servers in parallel tests do not collide; url()
    // reads the port back.
    _server->listen(QHostAddress::LocalHost, 0);
    const auto takePending = [this] {
        // Empties the queue, since one signal may stand for several connections. When both signals
        // below come for the same socket, the second call finds nothing left to take.
        while (QTcpSocket *socket = _server->nextPendingConnection())
            serve(socket);
    };
    // A TLS connection becomes pending only once its handshake is done.
    connect(_server.get(), &QTcpServer::newConnection, this, takePending);
    connect(_server.get(), &QTcpServer::pendingConnectionAvailable, this, takePending);
}

QString LoopbackHttpServer::url(const QString &path) const
{
    // The path goes in last, so an escape in it such as "%20" is not taken for a placeholder by a
    // later arg().
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(_transport == Transport::plain ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(_server->serverPort())
        .arg(path);
}

int LoopbackHttpServer::countFor(const QString &path) const
{
    // Compares the request target as sent, query included: "/a?x=1" does not count for "/a".
    int count = 0;
    for (const HttpRequest &request : _requests)
        count += request.path == path ? 1 : 0;
    return count;
}

void LoopbackHttpServer::serve(QTcpSocket *socket)
{
    // Taken over from the QTcpServer, which would otherwise delete the socket along with itself.
    socket->setParent(this);
    // A request may arrive in several reads, so the bytes gathered so far have to outlive each
    // call of the lambda.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const auto request = parseRequest(*buffer);
        if (!request)
            return;
        buffer->clear();
        // Recorded before the handler runs, so a handler that asks countFor() already finds the
        // current request included, for example to fail the first try and answer the second.
        _requests.push_back(*request);
        const HttpAnswer answer = _handler(*request);
        // The socket is the timer's context: if the client hangs up during the delay, the socket
        // is deleted and the answer is dropped.
        if (answer.delay.count() > 0)
            QTimer::singleShot(answer.delay, socket,
                               [socket, request = *request, answer] { writeAnswer(socket, request, answer); });
        else
            writeAnswer(socket, *request, answer);
    });
}

void LoopbackHttpServer::writeAnswer(QTcpSocket *socket, const HttpRequest &request, const HttpAnswer &answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    for (const auto &[name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    // For HEAD this still gives the size of the body that is then held back, and for a stalled
    // answer the full size, so the client goes on waiting for the rest.
    if (!answer.withoutLength && answer.endless.isEmpty())
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    // A drip is checked first, so stallAfter and endless have no effect on such an answer.
    if (answer.drip.count() > 0)
        return drip(socket, answer.interim + head + (request.method == "HEAD" ? QByteArray() : answer.body), answer);
    socket->write(answer.interim + head);
    if (request.method == "HEAD") {
        socket->disconnectFromHost();
        return;
    }
    if (answer.stallAfter) {
        // The socket is left open on purpose; it goes away when the client disconnects or this
        // server is destroyed.
        socket->write(answer.body.left(*answer.stallAfter));
        socket->flush();
        return;
    }
    if (!answer.endless.isEmpty()) {
        socket->write(answer.body);
        // Tops up to four pieces of unsent data and no further, so memory stays bounded when the
        // client reads slowly. With a piece of 1000 bytes it writes until at least 4000 wait, then
        // again whenever bytesWritten reports progress.
        const auto refill = [socket, piece = answer.endless] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * piece.size())
                socket->write(piece);
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, refill);
        refill();
        return;
    }
    socket->write(answer.body);
    // Closes only after the queued bytes have been written, so the body is not cut short.
    socket->disconnectFromHost();
}

} // namespace lectorio::test
