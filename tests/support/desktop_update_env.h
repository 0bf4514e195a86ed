#pragma once

// The updater's world for a test: the backend at a local server, the system
// (runner, temporary folder, whether it installs itself) a fake, and the
// service's time limits short.

#include "services/desktop_update/desktop_update_installers.h"
#include "services/desktop_update/desktop_update_service.h"
#include "support/booted_backend.h"
#include "support/fake_command_runner.h"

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
        // A hand-off that succeeds must not end the test run.
        DesktopUpdateService::instance().setProcessExitForTesting([this] { ++exits; });
    }
    ~DesktopUpdateEnv()
    {
        DesktopUpdateInstallers::setPlatformForTesting(std::nullopt);
        DesktopUpdateService::instance().setLimits({});
        DesktopUpdateService::instance().setProcessExitForTesting({});
    }
    DesktopUpdateEnv(const DesktopUpdateEnv &) = delete;
    DesktopUpdateEnv &operator=(const DesktopUpdateEnv &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return backend.server(); }
    // The public address of an object in "desktop-builds".
    [[nodiscard]] QString buildUrl(const QString &name)
    {
        return server().url().toString() + QStringLiteral("/storage/v1/object/public/desktop-builds/") + name;
    }
    void publishManifest(const QByteArray &json)
    {
        server().putObject(QStringLiteral("desktop-builds"), QStringLiteral("desktop-latest-windows.json"), json);
    }

    QTemporaryDir temp;
    BootedBackend backend;
    std::shared_ptr<FakeCommandRunner> runner;
    int exits = 0;
};

} // namespace lectorio::test
