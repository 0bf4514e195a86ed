#include "platform/single_instance.h"

#include "config/app_paths.h"
#include "platform/deep_link_source.h"
#include "services/links/deep_link_service.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

namespace lectorio {

namespace {

constexpr int kLiveProbeTimeoutMs = 300;

QString currentUserName()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

bool instanceIsListening(const QString &socketName)
{
    QLocalSocket probe;
    probe.connectToServer(socketName);
    const bool live = probe.waitForConnected(kLiveProbeTimeoutMs);
    probe.abort();
    return live;
}

} // namespace

QString singleInstanceSocketName(const QString &userName, const QString &dataDir)
{
    const QByteArray identity = userName.toUtf8() + '\n' + QDir::cleanPath(dataDir).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("lectorio-") + QString::fromLatin1(digest.left(24));
}

QString singleInstanceSocketName() { return singleInstanceSocketName(currentUserName(), appDataDir()); }

bool handOffToRunningInstance(const QString &socketName, const std::optional<QString> &link, int timeoutMs)
{
    const QString text = link.value_or(QString());
    if (text.contains(QLatin1Char('\n')))
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(text.toUtf8() + '\n');
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

SingleInstanceServer::SingleInstanceServer(DeepLinkSource &source, QObject *parent)
    : QObject(parent), _source(source), _server(new QLocalServer(this))
{
    // Only this user may connect.
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server, &QLocalServer::newConnection, this, &SingleInstanceServer::accept);
}

SingleInstanceServer::~SingleInstanceServer() = default;

bool SingleInstanceServer::listen(const QString &socketName)
{
    // With access options the toolkit renames its socket over an existing
    // one, so a live instance has to be found before listening.
    if (instanceIsListening(socketName))
        return false;
    if (_server->listen(socketName))
        return true;
    QLocalServer::removeServer(socketName);
    return _server->listen(socketName);
}

void SingleInstanceServer::accept()
{
    while (QLocalSocket *socket = _server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        QTimer::singleShot(kClientTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void SingleInstanceServer::readFrom(QLocalSocket *socket)
{
    QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        if (buffer.size() > kMaxMessageBytes) {
            qWarning("[deeplink] dropped an oversized message from another start");
            socket->abort();
            return;
        }
        socket->setProperty("pending", buffer);
        return;
    }
    socket->setProperty("pending", QByteArray());
    socket->disconnect(this);
    socket->disconnectFromServer();
    if (end > kMaxMessageBytes) {
        qWarning("[deeplink] dropped an oversized message from another start");
        return;
    }
    handle(buffer.left(end));
}

void SingleInstanceServer::handle(const QByteArray &line)
{
    const QString link = QString::fromUtf8(line);
    if (link.isEmpty()) {
        _source.requestActivation();
        return;
    }
    if (!DeepLinkService::locationForDeepLink(link)) {
        qWarning("[deeplink] ignored a message from another start that is not a deep link");
        return;
    }
    _source.requestActivation();
    _source.deliver(link);
}

bool claimSingleInstance(const QStringList &arguments)
{
    const QString socketName = singleInstanceSocketName();
    const std::optional<QString> link = deepLinkFromArguments(arguments);
    if (handOffToRunningInstance(socketName, link))
        return false;
    DeepLinkSource &source = DeepLinkSource::instance();
    source.setInitialLink(link);
    auto *server = new SingleInstanceServer(source, QCoreApplication::instance());
    if (!server->listen(socketName))
        qWarning("[deeplink] cannot listen for later starts; they will run on their own");
    return true;
}

} // namespace lectorio
