/*
 * Probes the registry for how the program is installed, and from that picks the way an update is
 * applied and the path to start again afterwards. Everything taken from the system goes through
 * platform(), which gives the test override when one is set. launchSwap writes a batch file and
 * starts it, but does not end the program: the batch file waits for this process, so the caller
 * has to exit for the installation to go ahead promptly.
 */
#include "services/desktop_update/desktop_update_installers.h"

#include "platform/command_runner.h"
#include "platform/file_replacement.h"
#include "services/desktop_update/desktop_update_scripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace lectorio {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
std::optional<DesktopUpdatePlatform> &platformOverride()
{
    static std::optional<DesktopUpdatePlatform> platform;
    return platform;
}

} // namespace

const QString DesktopUpdateInstallers::kPerUserKey =
    QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lectorio_is1");
const QString DesktopUpdateInstallers::kMachineKey =
    QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lectorio_is1");

DesktopUpdatePlatform DesktopUpdatePlatform::system()
{
#ifdef Q_OS_WIN
    constexpr bool kWindows = true;
#else
    constexpr bool kWindows = false;
#endif
    return {std::make_shared<ProcessCommandRunner>(), kWindows, QDir::tempPath(), QCoreApplication::applicationPid()};
}

const DesktopUpdatePlatform &DesktopUpdateInstallers::platform()
{
    if (platformOverride())
        return *platformOverride();
    // Built once, on the first call without an override; the temporary folder and process id stay
    // as they were then.
    static const DesktopUpdatePlatform system = DesktopUpdatePlatform::system();
    return system;
}

void DesktopUpdateInstallers::setPlatformForTesting(std::optional<DesktopUpdatePlatform> platform)
{
    platformOverride() = std::move(platform);
}

QString DesktopUpdateInstallers::stagingDir() { return QDir(platform().tempDir).filePath(QStringLiteral("lectorio-update")); }

QString DesktopUpdateInstallers::stagingPath(qint64 build)
{
    return QDir(stagingDir()).filePath(QStringLiteral("lectorio-update-%1.exe").arg(build));
}

QCoro::Task<std::optional<QString>> DesktopUpdateInstallers::_regQuery(QString key, QString view)
{
    QStringList arguments{QStringLiteral("query"), key};
    if (!view.isEmpty())
        arguments.append(view);
    // A copy: a test may swap the platform while the query runs.
    const std::shared_ptr<CommandRunner> runner = platform().runner;
    const std::optional<CommandOutput> output = co_await runner->run(QStringLiteral("reg"), arguments);
    // A command that gave no output object and one that exited with an error, as reg does for a
    // missing key, both count as no such key.
    if (!output || output->exitCode != 0)
        co_return std::nullopt;
    co_return QString::fromLocal8Bit(output->standardOutput);
}

QCoro::Task<WindowsInstallLayout> DesktopUpdateInstallers::probeWindowsInstall()
{
    // The per-user key is asked first, so it decides when both kinds of installation exist. Only
    // this branch reads an install location.
    if (const std::optional<QString> perUser = co_await _regQuery(kPerUserKey))
        co_return WindowsInstallLayout{false, DesktopUpdateScripts::parseInstallLocation(*perUser)};
    // On 64-bit Windows, 32-bit and 64-bit programs have separate views of this part of the
    // registry, so both are tried; finding the key in either is enough, and its output is not
    // used.
    for (const QString &view : {QStringLiteral("/reg:64"), QStringLiteral("/reg:32")})
        if (co_await _regQuery(kMachineKey, view))
            co_return WindowsInstallLayout{true, std::nullopt};
    co_return WindowsInstallLayout{};
}

QCoro::Task<DesktopUpdateApply> DesktopUpdateInstallers::resolveApplyMode()
{
    if (!platform().installsItself)
        co_return DesktopUpdateApply::manual;
    const WindowsInstallLayout layout = co_await probeWindowsInstall();
    co_return layout.machineWide ? DesktopUpdateApply::elevated : DesktopUpdateApply::silent;
}

QCoro::Task<> DesktopUpdateInstallers::launchSwap(QString installerPath, bool relaunch)
{
    const QString folder = QFileInfo(installerPath).absolutePath();
    const WindowsInstallLayout layout = co_await probeWindowsInstall();
    // Without a recorded location, as for a machine-wide installation, the path falls back to a
    // folder under LOCALAPPDATA.
    const QString relaunchPath =
        DesktopUpdateScripts::windowsRelaunchPath(layout.installLocation, qEnvironmentVariable("LOCALAPPDATA"));
    const QString scriptPath = QDir(folder).filePath(QStringLiteral("lectorio_update.bat"));
    // Taken after the await and held by value, so the process id in the command line and the
    // runner that starts it come from the same platform.
    const DesktopUpdatePlatform system = platform();
    const std::optional<QString> commandLine =
        DesktopUpdateScripts::swapCommandLine(scriptPath, installerPath, relaunch, system.processId, relaunchPath);
    // Checked before anything is written, so refused paths leave no batch file behind.
    if (!commandLine)
        throw std::runtime_error("a path of the install holds a character cmd would read");
    // The script must be complete on disk before cmd is started on it.
    if (!replaceFileContents(scriptPath, DesktopUpdateScripts::swapScript()))
        throw std::runtime_error(("cannot write " + scriptPath).toStdString());
    // Detached, because the batch file has to outlive this process in order to replace its files.
    if (!system.runner->startDetached(QStringLiteral("cmd"), *commandLine))
        throw std::runtime_error("cannot start cmd");
}

void DesktopUpdateInstallers::cleanupStaging()
{
    // The results of the removals are ignored, so a file still in use simply stays until a later
    // cleanup.
    QDir staging(stagingDir());
    if (staging.exists())
        staging.removeRecursively();
    // The AppImage runtime sets this variable to the path of the running image; elsewhere it is
    // normally empty and there is nothing beside the program to remove.
    const QString appImage = qEnvironmentVariable("APPIMAGE");
    if (appImage.isEmpty())
        return;
    for (const QString &suffix : {QStringLiteral(".update"), QStringLiteral(".update.part")})
        if (QFileInfo::exists(appImage + suffix))
            QFile::remove(appImage + suffix);
}

} // namespace lectorio
