#pragma once

// The Windows install's texts: reading the registry's answer, the program
// path to start again, and the batch file that swaps in a new build. Built and
// tested everywhere; run only on Windows.

#include <QByteArray>
#include <QString>

#include <optional>

namespace lectorio {

class DesktopUpdateScripts final {
public:
    DesktopUpdateScripts() = delete;

    static constexpr int kWaitTries = 60;
    static const QString kSilentSwitches;

    // The InstallLocation value of a `reg query` answer, without one trailing backslash.
    [[nodiscard]] static std::optional<QString> parseInstallLocation(const QString &output);
    // The program file in the folder, or in the per-user default folder under localAppData.
    [[nodiscard]] static QString windowsRelaunchPath(const std::optional<QString> &installFolder,
                                                     const QString &localAppData);
    // The batch file: waits for the process to exit, runs the installer
    // silently, starts the program again on request, then removes the
    // installer and itself. Its lines end in CR LF.
    [[nodiscard]] static QByteArray swapScript();
    // `cmd`'s command line for the batch file, every argument quoted; none when
    // a path holds a character that quoting cannot keep inert.
    [[nodiscard]] static std::optional<QString> swapCommandLine(const QString &scriptPath, const QString &installerPath,
                                                                bool relaunch, qint64 processId,
                                                                const QString &relaunchPath);
};

} // namespace lectorio
