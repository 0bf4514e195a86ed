#include "services/http/forwarding_proxy.h"

#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

namespace lectorio::test {
namespace {

void pipe(QTcpSocket *from, QTcpSocket *to)
{
    QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
    QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
}

void answer(QTcpSocket *client, const QByteArray &head, const QByteArray &body = {})
{
    client->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    client->disconnectFromHost();
}

// The request's head and body, once all of it is in the buffer.
std::optional<std::pair<QList<QByteArray>, QByteArray>> takeRequest(QByteArray &buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    QList<QByteArray> lines = buffer.left(end).split('\n');
    qsizetype length = 0;
    for (QByteArray &line : lines) {
        line = line.trimmed();
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    if (buffer.size() < end + 4 + length)
        return std::nullopt;
    const QByteArray body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    return std::pair{lines, body};
}

} // namespace

ForwardingProxy::ForwardingProxy(Mode mode) : _mode(mode)
{
    if (!_server.listen(QHostAddress::LocalHost, 0))
        qFatal("no loopback port for the proxy");
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = _server.nextPendingConnection())
            serve(client);
    });
}

QString ForwardingProxy::address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

int ForwardingProxy::requestsContaining(const QString &text) const
{
    int count = 0;
    for (const QString &request : _requests)
        count += request.contains(text) ? 1 : 0;
    return count;
}

void ForwardingProxy::serve(QTcpSocket *client)
{
    client->setParent(this);
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    // The origin the current request went to; a tunnel's, for the rest of the connection.
    auto upstream = std::make_shared<QPointer<QTcpSocket>>();
    auto tunnelled = std::make_shared<bool>(false);
    connect(client, &QTcpSocket::readyRead, this, [this, client, buffer, upstream, tunnelled] {
        if (*tunnelled)
            return;
        buffer->append(client->readAll());
        while (const auto request = takeRequest(*buffer)) {
            const auto &[lines, body] = *request;
            const QList<QByteArray> start = lines.first().split(' ');
            _requests << QString::fromLatin1(start.value(0) + ' ' + start.value(1));
            if (_mode == Mode::asksForCredentials)
                return answer(client, "HTTP/1.1 407 Proxy Authentication Required\r\n"
                                      "Proxy-Authenticate: Basic realm=\"proxy\"\r\n");
            const bool tunnel = start.value(0) == "CONNECT";
            if (tunnel && _mode == Mode::refusesTunnels)
                return answer(client, "HTTP/1.1 403 Forbidden\r\n");
            if (!tunnel && _mode == Mode::refusesRequests)
                return answer(client, "HTTP/1.1 403 Forbidden\r\nContent-Type: text/html\r\n",
                              "<html><body><h1>Access denied</h1></body></html>");
            const QUrl target = tunnel ? QUrl(QStringLiteral("//") + QString::fromLatin1(start.value(1)))
                                       : QUrl(QString::fromLatin1(start.value(1)));
            // The next request on a kept connection: the origin of the last one goes, the client stays.
            if (*upstream) {
                QObject::disconnect(*upstream, nullptr, client, nullptr);
                (*upstream)->deleteLater();
            }
            auto *origin = new QTcpSocket(client);
            *upstream = origin;
            pipe(origin, client);
            if (tunnel) {
                *tunnelled = true;
                const QByteArray early = std::exchange(*buffer, {});
                connect(origin, &QTcpSocket::connected, client, [client, origin, early] {
                    client->write("HTTP/1.1 200 Connection established\r\n\r\n");
                    origin->write(early);
                    pipe(client, origin);
                });
            } else {
                QByteArray forwarded = start.value(0) + ' ' + target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)
                                       + ' ' + start.value(2) + "\r\n";
                for (const QByteArray &line : lines.mid(1))
                    if (!line.toLower().startsWith("proxy-"))
                        forwarded += line + "\r\n";
                forwarded += "\r\n" + body;
                connect(origin, &QTcpSocket::connected, origin, [origin, forwarded] { origin->write(forwarded); });
            }
            origin->connectToHost(target.host(), quint16(target.port(80)));
            if (tunnel)
                return;
        }
    });
}

} // namespace lectorio::test
