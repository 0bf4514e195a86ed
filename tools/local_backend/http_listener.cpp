#include "http_listener.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace lectorio::local {
namespace {

constexpr qsizetype kMaxHead = 64 * 1024;
constexpr qsizetype kMaxBody = 32 * 1024 * 1024;

// Reads one request from its socket, answers it and closes.
class Connection final : public QObject {
public:
    Connection(QTcpSocket *socket, const HttpListener::Handler &handler)
        : QObject(socket), _socket(socket), _handler(handler)
    {
        connect(socket, &QTcpSocket::readyRead, this, &Connection::onReadyRead);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void onReadyRead()
    {
        if (_answered)
            return;
        _buffer.append(_socket->readAll());
        if (_headEnd < 0) {
            _headEnd = _buffer.indexOf("\r\n\r\n");
            if (_headEnd < 0) {
                if (_buffer.size() > kMaxHead)
                    answer(HttpResponse::error(413, "too_large", "Request head too large"));
                return;
            }
            if (!parseHead(_buffer.left(_headEnd))) {
                answer(HttpResponse::error(400, "bad_request", "Malformed request"));
                return;
            }
        }
        const qsizetype length = _request.header("content-length").toLongLong();
        if (length < 0 || length > kMaxBody) {
            answer(HttpResponse::error(413, "too_large", "Request body too large"));
            return;
        }
        if (_buffer.size() - (_headEnd + 4) < length)
            return;
        _request.body = _buffer.mid(_headEnd + 4, length);
        HttpResponse response;
        try {
            response = _handler(_request);
        } catch (const std::exception &error) {
            qWarning("[local-backend] handler failed: %s", error.what());
            response = HttpResponse::error(500, "internal", "Internal error");
        }
        qInfo().noquote() << "[local-backend]" << _request.method << _request.rawPath << "->" << response.status;
        answer(response);
    }

    bool parseHead(const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        if (start.size() != 3 || !start[2].startsWith("HTTP/1."))
            return false;
        _request.method = start[0];
        const QByteArray target = start[1];
        const qsizetype question = target.indexOf('?');
        const QByteArray rawPath = question < 0 ? target : target.left(question);
        _request.rawPath = QString::fromUtf8(rawPath);
        _request.path = QString::fromUtf8(QByteArray::fromPercentEncoding(rawPath));
        _request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        _request.query = parseQuery(_request.rawQuery);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            _request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        return true;
    }

    void answer(const HttpResponse &response)
    {
        _answered = true;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
        for (const auto &[name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        head += "Connection: close\r\n";
        if (response.chunks.isEmpty()) {
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
            // A HEAD answer has the head of the GET and no body.
            _socket->write(_request.method == "HEAD" ? head : head + response.body);
            _socket->disconnectFromHost();
            return;
        }
        head += "Transfer-Encoding: chunked\r\n\r\n";
        _socket->write(head);
        _socket->flush();
        _chunks = response.chunks;
        _delay = response.chunkDelayMs;
        sendNextChunk();
    }

    void sendNextChunk()
    {
        if (_chunks.isEmpty()) {
            _socket->write("0\r\n\r\n");
            _socket->disconnectFromHost();
            return;
        }
        const QByteArray chunk = _chunks.takeFirst();
        if (!chunk.isEmpty())
            _socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
        _socket->flush();
        QTimer::singleShot(_delay, this, &Connection::sendNextChunk);
    }

    QTcpSocket *_socket;
    const HttpListener::Handler &_handler;
    QByteArray _buffer;
    qsizetype _headEnd = -1;
    HttpRequest _request;
    QList<QByteArray> _chunks;
    int _delay = 0;
    bool _answered = false;
};

} // namespace

HttpListener::HttpListener(Handler handler, QObject *parent) : QTcpServer(parent), _handler(std::move(handler))
{
    connect(this, &QTcpServer::newConnection, this, &HttpListener::onNewConnection);
}

bool HttpListener::listenOnLoopback(quint16 port) { return listen(QHostAddress::LocalHost, port); }

void HttpListener::onNewConnection()
{
    while (QTcpSocket *socket = nextPendingConnection())
        new Connection(socket, _handler);
}

} // namespace lectorio::local
