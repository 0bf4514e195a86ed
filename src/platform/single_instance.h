#pragma once

// One running program per user: a second start hands its deep link to the
// running one over a local socket and exits.
//
// Protocol: one connection carries one UTF-8 line, the link or nothing (just
// come to the front). The receiver accepts only a line that is an accepted
// deep link, or an empty one; anything else is dropped.

#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace lectorio {

class DeepLinkSource;

// The socket name of the current user and data folder.
[[nodiscard]] QString singleInstanceSocketName();
[[nodiscard]] QString singleInstanceSocketName(const QString &userName, const QString &dataDir);

// Sends the link to a running instance; true when one took it.
[[nodiscard]] bool handOffToRunningInstance(const QString &socketName, const std::optional<QString> &link,
                                            int timeoutMs = 1000);

// Listens for later starts and passes what they send to the link source.
class SingleInstanceServer final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxMessageBytes = 8192;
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

// For main: hands the program arguments' link to a running instance and
// returns false (this start should exit), or starts listening and records
// the link as the one the program was started with, and returns true.
[[nodiscard]] bool claimSingleInstance(const QStringList &arguments);

} // namespace lectorio
