/*
 * Settles which process owns a data folder by trying a file lock, and lets a start that finds it
 * held pass its deep link to the owner over a local socket. The starting side alternates between
 * lock and hand-off until one settles the matter or the time runs out. The server side gathers one
 * line per connection, replies, and then acts on it. Both ends compare the peer's user id with
 * their own before a line is sent or read.
 */
#include "platform/single_instance.h"

#include "config/app_paths.h"
#include "platform/data_folder_owner.h"
#include "platform/deep_link_source.h"
#include "services/links/deep_link_service.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QFile>
#include <QHash>
#include <QTimer>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lectorio {

namespace {

constexpr int kLiveProbeTimeoutMs = 300;
constexpr int kRetryPauseMs = 100;

QString currentUserName()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

// Whether the socket's other end runs as this user.
bool peerIsThisUser(const QLocalSocket &socket)
{
    struct ucred peer {};
    socklen_t length = sizeof peer;
    // The kernel supplies these credentials, not the peer; a failed query counts as another user.
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == ::geteuid();
}

// A socket's path holds at most sizeof(sun_path) - 1 bytes. A deeper folder
// is reached through a descriptor of it this process keeps open, whose
// /proc/self/fd path is short wherever the folder lies.
QString socketPathWithin(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    // The strict comparison leaves room for the terminating zero: with a 108-byte sun_path, 107
    // bytes still fit and 108 take the descriptor route.
    if (QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path)))
        return path;
    // These descriptors stay open on purpose: a returned path contains the number and stops
    // resolving once it is closed.
    static QHash<QString, int> heldFolders;
    const QByteArray folderName = QFile::encodeName(folder);
    struct stat atName {};
    struct stat held {};
    int fd = heldFolders.value(folder, -1);
    // A folder made anew at the name is held anew.
    if (fd >= 0 && (::lstat(folderName.constData(), &atName) != 0 || ::fstat(fd, &held) != 0 ||
                    atName.st_dev != held.st_dev || atName.st_ino != held.st_ino)) {
        ::close(fd);
        // Without this, a failed reopen below would leave a closed number in the table, which a
        // later call could find reused for something else.
        heldFolders.remove(folder);
        fd = -1;
    }
    if (fd < 0) {
        fd = ::open(folderName.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Still a folder only this user enters, as the one chosen was.
        if (fd >= 0 && (::fstat(fd, &held) != 0 || held.st_uid != ::geteuid() || (held.st_mode & 077) != 0)) {
            ::close(fd);
            fd = -1;
        }
        if (fd < 0)
            return {};
        heldFolders.insert(folder, fd);
    }
    return QStringLiteral("/proc/self/fd/%1/%2").arg(fd).arg(name);
}

// Connects and sends nothing, so an owner probed this way sees a connection close without a line
// and does nothing.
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
    // The newline keeps the two parts apart: user "ab" with folder "c" would otherwise hash like
    // "a" with "bc". cleanPath gives "/x/data/" and "/x/data" the same name.
    const QByteArray identity = userName.toUtf8() + '\n' + QDir::cleanPath(dataDir).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("lectorio-") + QString::fromLatin1(digest.left(24));
}

QString singleInstanceSocketName()
{
    const QString folder = singleInstanceSocketFolder();
    if (folder.isEmpty())
        return {};
    return socketPathWithin(folder, singleInstanceSocketName(currentUserName(), appDataDir()));
}

QString singleInstanceLockPath(const QString &dataDir) { return QDir(dataDir).filePath(QStringLiteral("lectorio.lock")); }

namespace {

// The claim loop depends on the difference: NoListener is worth another try, while NoReply ends
// the attempts.
enum class HandOff { Taken, NoListener, NoReply };

HandOff handOff(const QString &socketName, const std::optional<QString> &link, int timeoutMs)
{
    const QString text = link.value_or(QString());
    // The server cuts the message at the first newline, so such a link would arrive shortened;
    // NoReply also stops the caller from retrying it.
    if (text.contains(QLatin1Char('\n')))
        return HandOff::NoReply;
    if (socketName.isEmpty())
        return HandOff::NoListener;
    // One deadline spans connecting, writing and waiting for the reply, so timeoutMs bounds their
    // sum and not each step.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return HandOff::NoListener;
    if (!peerIsThisUser(socket)) {
        qWarning("[deeplink] the program's socket is held by another user; nothing was sent");
        socket.abort();
        return HandOff::NoReply;
    }
    socket.write(text.toUtf8() + '\n');
    // A stopped owner still has its connections queued by the system, so only
    // its reply shows that it read the link.
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(int(deadline.remainingTime()));
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        reply += socket.readAll();
    }
    socket.abort();
    // The reply constant includes its newline, so an "ok" cut off by the deadline does not count
    // as taken.
    return reply.startsWith(SingleInstanceServer::kReceivedReply) ? HandOff::Taken : HandOff::NoReply;
}

} // namespace

bool handOffToRunningInstance(const QString &socketName, const std::optional<QString> &link, int timeoutMs)
{
    return handOff(socketName, link, timeoutMs) == HandOff::Taken;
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
    // Reached only when the probe found nobody and the first listen failed, so a leftover socket
    // may be in the way; it is removed and listening tried once more.
    QLocalServer::removeServer(socketName);
    return _server->listen(socketName);
}

void SingleInstanceServer::accept()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket *socket = _server->nextPendingConnection()) {
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // The socket is the timer's context, so the timer lapses if the socket is deleted first.
        QTimer::singleShot(kClientTimeoutMs, socket, [socket] { socket->abort(); });
        // Bytes that came before readyRead was connected may not raise it again, so they are read
        // here.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void SingleInstanceServer::readFrom(QLocalSocket *socket)
{
    // A line may arrive in pieces, "abc" and then "def\n"; the unfinished part is kept on the
    // socket itself, which keeps connections from mixing.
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
    // Ends only the connections to this object, so later bytes cannot start a second message; the
    // deleteLater connection has the socket as receiver and survives.
    socket->disconnect(this);
    if (end <= kMaxMessageBytes)
        socket->write(kReceivedReply);
    // Lets the pending reply go out before closing, where abort would discard it. The reply
    // confirms that the line was read, not that its link was accepted.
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
    // Checked before activation is requested, so an unaccepted line does not bring the program
    // forward either.
    if (!DeepLinkService::locationForDeepLink(link)) {
        qWarning("[deeplink] ignored a message from another start that is not a deep link");
        return;
    }
    _source.requestActivation();
    _source.deliver(link);
}

InstanceClaimResult claimDataFolder(const QString &dataDir, const QString &socketName,
                                    const std::optional<QString> &link, int handOffTimeoutMs)
{
    // The claim starts as Owner, so the early returns below report Owner with a null lock; callers
    // have to test the lock separately.
    InstanceClaimResult result;
    if (!QDir().mkpath(dataDir)) {
        qWarning("[deeplink] cannot create the data folder to take the single-instance lock");
        return result;
    }
    const QDeadlineTimer deadline(handOffTimeoutMs);
    for (;;) {
        // Tried anew on each pass, so a start can still become the owner if the previous one exits
        // while it waits.
        DataFolderLock::Attempt attempt = DataFolderLock::tryLock(singleInstanceLockPath(dataDir));
        if (attempt.lock) {
            result.lock = std::move(attempt.lock);
            return result;
        }
        if (!attempt.heldElsewhere) {
            qWarning("[deeplink] cannot take the single-instance lock: %s", qPrintable(attempt.problem));
            return result;
        }
        // Someone alive owns the folder: give it the link. One that is still
        // starting may not listen yet, so that is tried again until the time is up;
        // one that takes the connection but does not answer is not asked twice.
        const HandOff outcome = deadline.hasExpired() ? HandOff::NoReply : handOff(socketName, link, int(deadline.remainingTime()));
        if (outcome == HandOff::Taken) {
            result.claim = InstanceClaim::HandedOver;
            return result;
        }
        if (outcome == HandOff::NoReply || deadline.hasExpired()) {
            result.claim = InstanceClaim::AlreadyRunning;
            return result;
        }
        // With the default 4000 ms and connections that fail at once, this pause allows roughly 40
        // tries.
        QThread::msleep(kRetryPauseMs);
    }
}

InstanceClaim claimSingleInstance(const QStringList &arguments)
{
    const QString socketName = singleInstanceSocketName();
    const std::optional<QString> link = deepLinkFromArguments(arguments);
    const QString dataDir = appDataDir();
    InstanceClaimResult result = claimDataFolder(dataDir, socketName, link);
    if (result.claim == InstanceClaim::AlreadyRunning) {
        std::fprintf(stderr, "%s\n", kAlreadyRunningMessage);
        std::fflush(stderr);
    }
    if (result.claim != InstanceClaim::Owner)
        return result.claim;
    // Only an owner records its link; a start that handed over has already sent it, and recording
    // it too would serve no one.
    DeepLinkSource::instance().setInitialLink(link);
    // Without the lock the boot tries again before it opens anything, and says why it cannot.
    if (result.lock)
        becomeDataFolderOwner(dataDir, std::move(result.lock), socketName);
    return InstanceClaim::Owner;
}

} // namespace lectorio
