/*
 * Accepts connections on a thread of its own and gives each a FloodConnection, a child of its
 * socket. Requests are cut from the received bytes one by one and get the short answer or the
 * flood, chosen by a counter that all connections share. The flood is driven by bytesWritten: as
 * the socket passes bytes on, more are queued, until the body is complete and the connection
 * closes. The counts are atomic because the test reads them from another thread.
 */
#include "support/flooding_http_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>

namespace lectorio::test {
namespace {

// What the server queues ahead of the client: the kernel's buffers hold more.
constexpr qint64 kWriteAhead = 1024 * 1024;

// The length of the first whole request in `received`; 0 while it is not whole.
qsizetype wholeRequestLength(const QByteArray &received)
{
    // With the blank line at offset 60 and a Content-Length of 10, the request is whole at 60 + 4
    // + 10 = 74 bytes. Without that header it ends with its head.
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return 0;
    qint64 length = 0;
    for (const QByteArray &line : received.left(headEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    return received.size() >= headEnd + 4 + length ? headEnd + 4 + length : 0;
}

// A short answer that leaves the connection open for the next request.
constexpr char kShortAnswer[] = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n[]";

QByteArray headOf(const FloodAnswer &answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + (answer.status == 200 ? " OK" : " Refused") +
                      "\r\nContent-Type: " + answer.contentType + "\r\n";
    // Framing::close adds neither header: the end of the connection marks the end of the body.
    if (answer.framing == FloodAnswer::Framing::length)
        head += "Content-Length: " + QByteArray::number(answer.bodyBytes) + "\r\n";
    else if (answer.framing == FloodAnswer::Framing::chunked)
        head += "Transfer-Encoding: chunked\r\n";
    return head + "Connection: close\r\n\r\n";
}

// One connection: reads the request, then writes the body as the client takes it.
class FloodConnection final : public QObject {
public:
    FloodConnection(QTcpSocket *socket, const FloodAnswer &answer, std::shared_ptr<FloodingHttpServer::Counts> counts)
        : QObject(socket), _socket(socket), _answer(answer), _counts(std::move(counts))
    {
        ++_counts->opened;
        connect(socket, &QTcpSocket::readyRead, this, &FloodConnection::readRequest);
        connect(socket, &QTcpSocket::bytesWritten, this, &FloodConnection::writeMore);
        connect(socket, &QTcpSocket::disconnected, socket, [socket, counts = _counts] {
            ++counts->ended;
            socket->deleteLater();
        });
    }

private:
    void readRequest()
    {
        _received += _socket->readAll();
        // One read may bring part of a request or several, so the loop goes on until no whole
        // request is left or the flood begins.
        while (!_answering) {
            const qsizetype length = wholeRequestLength(_received);
            if (length == 0)
                return;
            _received.remove(0, length);
            // With shortAnswersBefore 2 the count is taken modulo 3: requests 0 and 1 get the
            // short answer, request 2 the flood. With 0 every request floods.
            if (_counts->answered++ % (_answer.shortAnswersBefore + 1) < _answer.shortAnswersBefore) {
                _socket->write(kShortAnswer);
                continue;
            }
            _answering = true;
            _socket->write(headOf(_answer));
            writeMore();
        }
    }

    void writeMore()
    {
        // Short answers raise bytesWritten too, before any flood has begun, and so do the last
        // bytes after the body is complete.
        if (!_answering || _finished)
            return;
        while (_sent < _answer.bodyBytes && _socket->state() == QAbstractSocket::ConnectedState &&
               _socket->bytesToWrite() < kWriteAhead) {
            const QByteArray &source = _sent == 0 ? _answer.opening : _answer.piece;
            // The last part is cut to fit: with bodyBytes 100, the default opening takes 18 and
            // the piece gives 82.
            const QByteArray part = source.left(qsizetype(std::min<qint64>(source.size(), _answer.bodyBytes - _sent)));
            if (_answer.framing == FloodAnswer::Framing::chunked)
                _socket->write(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
            else
                _socket->write(part);
            _sent += part.size();
            _counts->bodyBytes += part.size();
        }
        if (_sent < _answer.bodyBytes)
            return;
        _finished = true;
        if (_answer.framing == FloodAnswer::Framing::chunked)
            _socket->write("0\r\n\r\n");
        // Closes only once the queued bytes are written, so the tail of the body is not lost.
        _socket->disconnectFromHost();
    }

    QTcpSocket *_socket;
    const FloodAnswer _answer;
    std::shared_ptr<FloodingHttpServer::Counts> _counts;
    QByteArray _received;
    qint64 _sent = 0;
    bool _answering = false;
    bool _finished = false;
};

} // namespace

FloodingHttpServer::FloodingHttpServer(FloodAnswer answer) : _thread(std::make_unique<QThread>())
{
    auto *server = new QTcpServer;
    // Listening comes before the move to the thread, so the port is known when the constructor
    // returns. Port 0 lets the system pick a free one.
    if (!server->listen(QHostAddress::LocalHost, 0))
        qFatal("the flooding server could not listen on loopback");
    _port = server->serverPort();
    server->moveToThread(_thread.get());
    QObject::connect(server, &QTcpServer::newConnection, server, [server, answer, counts = _counts] {
        while (QTcpSocket *socket = server->nextPendingConnection())
            new FloodConnection(socket, answer, counts);
    });
    QObject::connect(_thread.get(), &QThread::finished, server, &QObject::deleteLater);
    _thread->start();
}

FloodingHttpServer::~FloodingHttpServer()
{
    _thread->quit();
    // A QThread must not be destroyed while it still runs.
    _thread->wait();
}

QString FloodingHttpServer::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }

} // namespace lectorio::test
