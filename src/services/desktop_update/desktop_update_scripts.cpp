/*
 * Builds the texts for the Windows hand-off, without running or writing anything itself.
 * swapScript gives the batch file and swapCommandLine the arguments for it; the two must agree on
 * the order of the arguments, which the script knows only by position. parseInstallLocation and
 * windowsRelaunchPath supply the program path that goes last.
 */
#include "services/desktop_update/desktop_update_scripts.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace lectorio {
namespace {

// Inside double quotes cmd leaves & ^ ( ) | < > alone, but a quote ends the
// quoting and % expands variables, so paths holding them are refused.
bool quotable(const QString &argument)
{
    for (const QChar c : argument)
        if (c == u'"' || c == u'%' || c == u'\r' || c == u'\n' || c == u'\0')
            return false;
    return true;
}

// Adds quotes without escaping, so the argument must have passed quotable first.
QString quoted(const QString &argument) { return QLatin1Char('"') + argument + QLatin1Char('"'); }

} // namespace

const QString DesktopUpdateScripts::kSilentSwitches = QStringLiteral("/VERYSILENT /NORESTART /SUPPRESSMSGBOXES /CURRENTUSER");

std::optional<QString> DesktopUpdateScripts::parseInstallLocation(const QString &output)
{
    // With the multiline option $ matches at each line end. The lazy group keeps spaces inside a
    // path, while the \s* after it takes up trailing blanks and the carriage return.
    static const QRegularExpression pattern(QStringLiteral("InstallLocation\\s+REG_SZ\\s+(.+?)\\s*$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(output);
    if (!match.hasMatch())
        return std::nullopt;
    QString folder = match.captured(1).trimmed();
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

QString DesktopUpdateScripts::windowsRelaunchPath(const std::optional<QString> &installFolder,
                                                  const QString &localAppData)
{
    const QString folder = installFolder ? *installFolder : localAppData + QStringLiteral("\\Programs\\Lectorio");
    return folder + QStringLiteral("\\lectorio.exe");
}

// Each round asks tasklist for the process id; find sets errorlevel 1 when it is gone, and ping
// serves as a pause of about a second. After kWaitTries rounds the installation starts regardless.
// start /wait holds the script until the installer ends, so the relaunch and the deletion of the
// installer come after it. The last line leaves the batch context before deleting the script's own
// file. The %1 in the tries line is filled in by arg() here; the forms with a tilde are the batch
// file's arguments.
QByteArray DesktopUpdateScripts::swapScript()
{
    // Arguments: installer, relaunch flag, process id to wait for, program
    // path; each used only inside quotes.
    const QStringList lines{
        QStringLiteral("@echo off"),
        QStringLiteral("set /a tries=0"),
        QStringLiteral(":wait"),
        QStringLiteral("set /a tries+=1"),
        QStringLiteral("if %tries% gtr %1 goto install").arg(kWaitTries),
        QStringLiteral("tasklist /fi \"PID eq %~3\" 2>nul | find \"%~3\" >nul"),
        QStringLiteral("if errorlevel 1 goto install"),
        QStringLiteral("ping -n 2 127.0.0.1 >nul"),
        QStringLiteral("goto wait"),
        QStringLiteral(":install"),
        QStringLiteral("start \"\" /wait \"%~1\" ") + kSilentSwitches,
        QStringLiteral("if \"%~2\"==\"1\" if exist \"%~4\" start \"\" \"%~4\""),
        QStringLiteral("del /f /q \"%~1\" >nul 2>&1"),
        QStringLiteral("(goto) 2>nul & del /f /q \"%~f0\""),
    };
    // Batch files use CRLF line ends, the last line included.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

std::optional<QString> DesktopUpdateScripts::swapCommandLine(const QString &scriptPath, const QString &installerPath,
                                                             bool relaunch, qint64 processId,
                                                             const QString &relaunchPath)
{
    // The script path comes first and is %0 to the batch file; the other four become %1 to %4 in
    // the order swapScript expects. Separators are made native because cmd can take a forward
    // slash for a switch.
    const QStringList arguments{QDir::toNativeSeparators(scriptPath), QDir::toNativeSeparators(installerPath),
                                relaunch ? QStringLiteral("1") : QStringLiteral("0"), QString::number(processId),
                                QDir::toNativeSeparators(relaunchPath)};
    QStringList parts;
    for (const QString &argument : arguments) {
        // One unquotable argument gives up the whole command line. Otherwise the result has the
        // shape /c ""a.bat" "b.exe" "1" "4242" "c.exe"", and the inner quotes remain once cmd has
        // dropped the outer pair.
        if (!quotable(argument))
            return std::nullopt;
        parts.append(quoted(argument));
    }
    // cmd /c drops the outermost pair of quotes around the whole command.
    return QStringLiteral("/c \"") + parts.join(QLatin1Char(' ')) + QLatin1Char('"');
}

} // namespace lectorio
