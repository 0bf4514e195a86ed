/*
 * Plays the client side of HTTP over plain loopback sockets, so that a server can be measured with
 * well-formed, very slow or unread traffic. ProbeExchange carries one request from connecting to
 * the server's close and underlies sendRawAsync, sendRaw and the sign-in load; the slow and silent
 * runs handle their sockets directly, as they never complete an exchange. Everything happens in
 * the calling thread's event loop, which is why the shared figures need no lock. The blocking
 * functions spin that loop themselves, so a server living in the same thread goes on being served.
 */
#include "load_probe.h"

#include "http_message.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace lectorio::local {
namespace {

// Counted from the start of the exchange, connecting included, and not restarted when bytes
// arrive.
constexpr int kExchangeTimeoutMs = 20000;

// One request on its own connection; calls back once with the answer.
class ProbeExchange final : public QObject {
public:
    using Done = std::function<void(const RawAnswer &)>;

    // Create it with new and keep no pointer: it deletes itself once finished. The signals are
    // connected before connectToHost so that none can be missed, and the request is captured by
    // value because it is written only after the connection is up.
    ProbeExchange(quint16 port, QByteArray request, Done done, const QString &fromAddress) : _done(std::move(done))
    {
        connect(&_socket, &QTcpSocket::connected, this, [this, request] { _socket.write(request); });
        connect(&_socket, &QTcpSocket::readyRead, this, [this] { _received.append(_socket.readAll()); });
        connect(&_socket, &QTcpSocket::disconnected, this, &ProbeExchange::finish);
        // A server closing the connection is the normal end of an answer, and the disconnected
        // signal deals with it. Other errors, such as a refused connection, may never lead to that
        // signal, so they finish the exchange here.
        connect(&_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error != QAbstractSocket::RemoteHostClosedError)
                finish();
        });
        QTimer::singleShot(kExchangeTimeoutMs, this, &ProbeExchange::finish);
        // Binding has to come before connecting, as it sets the source address the server will
        // see.
        if (!fromAddress.isEmpty())
            _socket.bind(QHostAddress(fromAddress));
        _socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    }

private:
    void finish()
    {
        // The close, an error and the timeout all lead here, and the abort below can emit
        // disconnected again. The flag is set before anything else so that the callback runs once.
        if (_finished)
            return;
        _finished = true;
        _received.append(_socket.readAll());
        RawAnswer answer;
        const qsizetype headEnd = _received.indexOf("\r\n\r\n");
        // "HTTP/1.1 " is nine characters, so the three after it are the status: "HTTP/1.1 401
        // Unauthorized" gives 401. Without a complete head the answer stays at status 0.
        // Content-Length is not compared, so a timeout after the head reports the status with
        // whatever part of the body had come.
        if (headEnd > 0 && _received.startsWith("HTTP/1.1 ")) {
            answer.status = _received.mid(9, 3).toInt();
            answer.head = _received.left(headEnd);
            answer.body = _received.mid(headEnd + 4);
        }
        _socket.abort();
        // Deletion waits for the event loop, so the callback on the next line can still run from
        // this object and may start another exchange.
        deleteLater();
        _done(answer);
    }

    QTcpSocket _socket;
    QByteArray _received;
    Done _done;
    bool _finished = false;
};

// One client of the sign-in load: sign up, then sign in and read until told to stop.
class LoadClient final : public QObject {
public:
    LoadClient(quint16 port, QString key, int index, SignInLoadFigures &figures, std::function<bool()> running,
               std::function<void()> stopped)
        : _port(port), _key(std::move(key)), _figures(figures), _running(std::move(running)), _stopped(std::move(stopped))
    {
        const std::string email = "load" + std::to_string(index) + "@example.org";
        _credentials = QByteArray::fromStdString(Json{{"email", email}, {"password", "load-password"}}.dump());
        send("POST", "/auth/v1/signup", {}, _credentials, [this](const RawAnswer &answer) {
            count(answer, 200);
            signIn();
        });
    }

private:
    // At least one round each, however long the sign-ups took.
    void signIn()
    {
        send("POST", "/auth/v1/token?grant_type=password", {}, _credentials, [this](const RawAnswer &answer) {
            count(answer, 200);
            QByteArray token;
            try {
                // A body that is not JSON, or not an object, throws and leaves the token empty.
                // The read then goes out without a bearer, so a failed sign-in normally counts as
                // two failures.
                token = QByteArray::fromStdString(Json::parse(answer.body.toStdString()).value("access_token", std::string()));
            } catch (const Json::exception &) {
            }
            send("GET", "/rest/v1/user_devices?select=*", token, {}, [this](const RawAnswer &read) {
                count(read, 200);
                // Asked only after a full round, so a client makes one request plus two per round:
                // ten clients with four rounds each make 90.
                if (_running())
                    signIn();
                else
                    _stopped();
            });
        });
    }

    void send(const QByteArray &method, const QByteArray &target, const QByteArray &bearer, const QByteArray &body,
              std::function<void(const RawAnswer &)> then)
    {
        // One timer is enough because a client has a single request under way at a time; a second
        // one alongside would reset the first one's start.
        _timer.start();
        new ProbeExchange(_port, rawRequest(method, target, _key, bearer, body), std::move(then), {});
    }

    void count(const RawAnswer &answer, int expected)
    {
        ++_figures.requests;
        if (answer.status != expected)
            ++_figures.failed;
        // Failed requests count here too, so one that timed out shows up as about 20000 ms.
        _figures.slowestMs = std::max(_figures.slowestMs, double(_timer.nsecsElapsed()) / 1e6);
    }

    quint16 _port;
    QString _key;
    SignInLoadFigures &_figures;
    std::function<bool()> _running;
    std::function<void()> _stopped;
    QByteArray _credentials;
    QElapsedTimer _timer;
};

} // namespace

QByteArray rawRequest(const QByteArray &method, const QByteArray &target, const QString &key, const QByteArray &bearer,
                      const QByteArray &body)
{
    QByteArray out = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key.toUtf8() + "\r\n";
    if (!bearer.isEmpty())
        out += "Authorization: Bearer " + bearer + "\r\n";
    if (!body.isEmpty())
        out += "Content-Type: application/json\r\n";
    // "Connection: close" is essential: ProbeExchange takes the server's close as the end of the
    // answer and would otherwise sit out its timeout. The length is in bytes and is sent even when
    // it is 0.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return out;
}

void sendRawAsync(quint16 port, const QByteArray &request, std::function<void(const RawAnswer &)> done,
                  const QString &fromAddress)
{
    new ProbeExchange(port, request, std::move(done), fromAddress);
}

// The callback writes to locals by reference, which holds because the loop below ends only once it
// has run.
RawAnswer sendRaw(quint16 port, const QByteArray &request, const QString &fromAddress)
{
    QEventLoop loop;
    RawAnswer answer;
    auto arrived = [&](const RawAnswer &received) {
        answer = received;
        loop.quit();
    };
    sendRawAsync(port, request, arrived, fromAddress);
    loop.exec();
    return answer;
}

// Needs at least one client, since the loop is ended by the last client to stop.
SignInLoadFigures runSignInLoad(quint16 port, const QString &publishableKey, int clients, int durationMs)
{
    SignInLoadFigures figures;
    figures.clients = clients;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    int active = clients;
    std::vector<std::unique_ptr<LoadClient>> all;
    for (int i = 0; i < clients; ++i)
        all.push_back(std::make_unique<LoadClient>(
            port, publishableKey, i, figures, [&clock, durationMs] { return clock.elapsed() < durationMs; },
            [&active, &loop] {
                if (--active == 0)
                    loop.quit();
            }));
    loop.exec();
    // The time really taken, with the sign-ups and the rounds that ran past durationMs, so
    // requests divided by seconds is a true rate.
    figures.seconds = double(clock.elapsed()) / 1000.0;
    return figures;
}

SlowConnectionFigures runSlowConnections(quint16 port, int connections, int byteIntervalMs, int waitMs)
{
    // Ends inside a header value, with no blank line. These are 62 bytes, so at 100 ms a byte they
    // last 6.2 s; after that each tick adds an "a" to the X-Slow value and the head never ends.
    static const QByteArray head = "POST /rest/v1/user_devices HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    SlowConnectionFigures figures;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<int> sent(size_t(connections), 0);
    for (int i = 0; i < connections; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *raw = socket.get();
        QObject::connect(raw, &QTcpSocket::connected, [&figures] { ++figures.opened; });
        QObject::connect(raw, &QTcpSocket::readyRead, raw, [raw] { raw->readAll(); });
        // Once every connection has been closed the run ends early. One that never connected emits
        // no disconnected signal, so the run then lasts the full waitMs.
        QObject::connect(raw, &QTcpSocket::disconnected, [&figures, &clock, &loop, connections] {
            ++figures.closed;
            figures.lastClosedAfterSeconds = double(clock.elapsed()) / 1000.0;
            if (figures.closed == connections)
                loop.quit();
        });
        raw->connectToHost(QStringLiteral("127.0.0.1"), port);
        sockets.push_back(std::move(socket));
    }
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        for (size_t i = 0; i < sockets.size(); ++i) {
            QTcpSocket *socket = sockets[i].get();
            if (socket->state() != QAbstractSocket::ConnectedState)
                continue;
            const int at = sent[i]++;
            socket->write(at < head.size() ? head.mid(at, 1) : QByteArray("a"));
        }
    });
    trickle.start(byteIntervalMs);
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
    trickle.stop();
    const SlowConnectionFigures result = figures;
    for (auto &socket : sockets) {
        // This drops the signal handlers, not the connection. Without it the abort would count as
        // a close by the server and change `figures` through the captured references.
        socket->disconnect();
        socket->abort();
    }
    return result;
}

int probeStatus(quint16 port, const QString &publishableKey)
{
    return sendRaw(port, rawRequest("GET", "/rest/v1/user_devices?select=*", publishableKey, {}, {})).status;
}

SilentClientFigures runSilentClients(quint16 port, const QByteArray &request, int clients, int holdMs)
{
    SilentClientFigures figures;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    sockets.reserve(std::size_t(clients));
    for (int i = 0; i < clients; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        // Takes next to nothing of its answer: the rest stays with the server.
        socket->setReadBufferSize(1);
        socket->connectToHost(QHostAddress::LocalHost, port);
        // Written before the connection is up; QTcpSocket buffers the bytes and sends them once
        // connected.
        socket->write(request);
        sockets.push_back(std::move(socket));
    }
    QElapsedTimer clock;
    clock.start();
    // Pumps events in slices of at most 20 ms and samples memory after each, so a short peak
    // between two samples can be missed. The figure covers the whole process, and so the server
    // too when it runs in here.
    while (clock.elapsed() < holdMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        figures.peakKilobytes = std::max(figures.peakKilobytes, residentKilobytes());
    }
    // Counted after the hold, so a connection the server dropped in the meantime is left out.
    for (const auto &socket : sockets)
        if (socket->state() == QAbstractSocket::ConnectedState)
            ++figures.opened;
    for (const auto &socket : sockets)
        socket->abort();
    return figures;
}

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:     5120 kB" loses its six-character label and the padding, and the
    // first word left, 5120, is the figure. Systems without /proc give 0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace lectorio::local
