#pragma once

// The updater's world for a test: the backend at a local server, the system
// (runner, temporary folder, whether it installs itself) a fake, and the
// service's time limits short.

#include "services/desktop_update/desktop_update_installers.h"
#include "services/desktop_update/desktop_update_service.h"
#include "services/desktop_update/desktop_update_trust.h"
#include "support/booted_backend.h"
#include "support/fake_command_runner.h"
#include "support/loopback_http_server.h"

#include <QMetaType>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

// For data tables of the updater's optional fields.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace lectorio::test {

class DesktopUpdateEnv final {
public:
    explicit DesktopUpdateEnv(bool installsItself = true) : runner(std::make_shared<FakeCommandRunner>())
    {
        DesktopUpdateInstallers::setPlatformForTesting(
            DesktopUpdatePlatform{runner, installsItself, temp.path(), 4242});
        DesktopUpdateService::instance().setLimits({std::chrono::seconds(10), std::chrono::milliseconds(400)});
        // Installers come over https from 127.0.0.1, signed with the local backend's test key.
        setDesktopUpdatePublicKeyForTesting(server().desktopBuildPublicKey());
        // A hand-off that succeeds must not end the test run.
        DesktopUpdateService::instance().setProcessExitForTesting([this] { ++exits; });
    }
    ~DesktopUpdateEnv()
    {
        DesktopUpdateInstallers::setPlatformForTesting(std::nullopt);
        DesktopUpdateService::instance().setLimits({});
        DesktopUpdateService::instance().setProcessExitForTesting({});
        setDesktopUpdatePublicKeyForTesting(std::nullopt);
    }
    DesktopUpdateEnv(const DesktopUpdateEnv &) = delete;
    DesktopUpdateEnv &operator=(const DesktopUpdateEnv &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return backend.server(); }
    // The signature the local backend's key makes for this build and hash.
    [[nodiscard]] QByteArray sign(qint64 build, const QString &sha256)
    {
        return local::DesktopBuildSigner(QByteArray::fromHex(server().options().desktopBuildSigningSeed)).sign(build, sha256);
    }
    void publishManifest(const QByteArray &json)
    {
        server().putObject(QStringLiteral("desktop-builds"), QStringLiteral("desktop-latest-linux.json"), json);
    }
    // Serves the installer over https from 127.0.0.1 and publishes its signed manifest.
    void publishBuild(qint64 build, const QString &version, const QByteArray &installer)
    {
        installers = std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::Transport::tls, [installer](const HttpRequest &) {
            HttpAnswer answer;
            answer.body = installer;
            return answer;
        });
        server().publishDesktopBuild(build, version, installers->url(QStringLiteral("/lectorio-%1.exe").arg(build)), installer);
    }

    QTemporaryDir temp;
    BootedBackend backend;
    std::unique_ptr<LoopbackHttpServer> installers;
    std::shared_ptr<FakeCommandRunner> runner;
    int exits = 0;
};

} // namespace lectorio::test
