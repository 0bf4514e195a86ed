#pragma once

// One running program per data folder. A lock file in the folder, held for
// the life of the process, names its owner; a second start hands its deep
// link to the owner over a local socket and exits, or, when the owner does
// not take it within a few seconds (stopped, too busy), says "Lectorio is
// already running" and exits without touching the folder. The lock is the
// kernel's, so one left by a process that is gone is no lock.
//
// Protocol: one connection carries one UTF-8 line, the link or nothing (just
// come to the front); the owner answers "ok" once it has read the line. It
// acts only on a line that is an accepted deep link, or an empty one;
// anything else is dropped.

#include "platform/data_folder_lock.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace lectorio {

class DeepLinkSource;

// The socket name of the current user and data folder.
[[nodiscard]] QString singleInstanceSocketName();
[[nodiscard]] QString singleInstanceSocketName(const QString &userName, const QString &dataDir);

// The lock file that names the data folder's owner.
[[nodiscard]] QString singleInstanceLockPath(const QString &dataDir);

// What a second start prints before it exits.
inline constexpr const char *kAlreadyRunningMessage = "Lectorio is already running";

// Sends the link to a running instance; true when one read it and said so
// within the time.
[[nodiscard]] bool handOffToRunningInstance(const QString &socketName, const std::optional<QString> &link,
                                            int timeoutMs = 1000);

// Listens for later starts and passes what they send to the link source.
class SingleInstanceServer final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxMessageBytes = 8192;
    static constexpr const char *kReceivedReply = "ok\n";
    static constexpr int kClientTimeoutMs = 5000;

    explicit SingleInstanceServer(DeepLinkSource &source, QObject *parent = nullptr);
    ~SingleInstanceServer() override;

    // Listens on the name, replacing a stale socket a crashed run left behind.
    [[nodiscard]] bool listen(const QString &socketName);

private:
    void accept();
    void readFrom(QLocalSocket *socket);
    void handle(const QByteArray &line);

    DeepLinkSource &_source;
    QLocalServer *_server;
};

enum class InstanceClaim {
    Owner,          // this start owns the data folder and listens for later ones
    HandedOver,     // the owner took this start's link; exit
    AlreadyRunning, // the owner did not answer in time; exit
};

// Decides who owns `dataDir`. The owner keeps `lock` (a lock on
// singleInstanceLockPath) for the rest of its life; others leave the folder as it was.
struct InstanceClaimResult {
    InstanceClaim claim = InstanceClaim::Owner;
    std::unique_ptr<DataFolderLock> lock;
};
[[nodiscard]] InstanceClaimResult claimDataFolder(const QString &dataDir, const QString &socketName,
                                                  const std::optional<QString> &link, int handOffTimeoutMs = 4000);

// For main, on the program's data folder: as claimDataFolder; the owner
// starts listening and records the link the program was started with; a
// start that is not the owner has printed kAlreadyRunningMessage when it
// could not hand over.
[[nodiscard]] InstanceClaim claimSingleInstance(const QStringList &arguments);

} // namespace lectorio
