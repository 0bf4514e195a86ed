#pragma once

// Where staged installers live, how the program is installed on Windows, and
// the hand-off to the batch file that installs a new build.

#include "services/desktop_update/desktop_update_types.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

class CommandRunner;

// What the installers need of the system; tests give their own.
struct DesktopUpdatePlatform {
    std::shared_ptr<CommandRunner> runner;
    // Only a Windows build can install itself.
    bool installsItself = false;
    QString tempDir;
    qint64 processId = 0;

    [[nodiscard]] static DesktopUpdatePlatform system();
};

class DesktopUpdateInstallers final {
public:
    DesktopUpdateInstallers() = delete;

    static const QString kPerUserKey;
    static const QString kMachineKey;

    [[nodiscard]] static QString stagingDir();
    [[nodiscard]] static QString stagingPath(qint64 build);
    static QCoro::Task<WindowsInstallLayout> probeWindowsInstall();
    // `elevated` for a machine-wide installation, else `silent`; `manual`
    // where the program cannot install itself.
    static QCoro::Task<DesktopUpdateApply> resolveApplyMode();
    // Writes the batch file beside the installer and starts it detached;
    // throws when it cannot.
    static QCoro::Task<> launchSwap(QString installerPath, bool relaunch);
    // Removes staged files of earlier runs; never fails.
    static void cleanupStaging();
    // `reg query` of the key (and view): its output, or none.
    static QCoro::Task<std::optional<QString>> _regQuery(QString key, QString view = {});

    [[nodiscard]] static const DesktopUpdatePlatform &platform();
    // None puts the system's back.
    static void setPlatformForTesting(std::optional<DesktopUpdatePlatform> platform);
};

} // namespace lectorio
