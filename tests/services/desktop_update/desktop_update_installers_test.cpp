/*
 * Follows a Windows update from finding the installed program to handing over to a batch script,
 * with a fake command runner in place of real processes. Registry queries decide between a silent
 * and an elevated install; apply() then writes the script, starts it detached with a quoted
 * command line and ends the program. The script waits for that process to go, installs, restarts
 * the program on request and deletes the installer and itself. A failed start must leave the
 * program running, and cleanup may touch staged files only. DesktopUpdateEnv has to exist before
 * the installer and service calls.
 */
#include "services/desktop_update/desktop_update_installers.h"
#include "services/desktop_update/desktop_update_scripts.h"
#include "services/desktop_update/desktop_update_service.h"
#include "support/desktop_update_env.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Functions, not constants: the keys are statics of another file.
QString perUserQuery() { return QStringLiteral("reg query ") + DesktopUpdateInstallers::kPerUserKey; }
QString machineQuery() { return QStringLiteral("reg query ") + DesktopUpdateInstallers::kMachineKey; }
// Shaped like a whole reg query answer, with blank lines, CR LF and another value before the
// wanted one; the folder ends in a backslash that parsing has to drop.
const QByteArray kPerUserOutput = "\r\nHKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lectorio_is1\r\n"
                                  "    DisplayName    REG_SZ    Lectorio\r\n"
                                  "    InstallLocation    REG_SZ    C:\\Apps\\Lectorio\\\r\n\r\n";

// Joins each recorded call into one line, program first, so that the order and number of the
// queries can be compared as a list. Detached starts are kept in a separate list and don't appear
// here.
QStringList joinedRuns(const FakeCommandRunner &runner)
{
    QStringList runs;
    for (const FakeCommandRunner::Call &call : runner.runs)
        runs.append((QStringList{call.program} + call.arguments).join(QLatin1Char(' ')));
    return runs;
}

} // namespace

class DesktopUpdateInstallersTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesInstallLocation_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<std::optional<QString>>("folder");
        QTest::newRow("trailing backslash") << QStringLiteral("    InstallLocation    REG_SZ    C:\\Apps\\Lectorio\\")
                                            << std::optional<QString>(QStringLiteral("C:\\Apps\\Lectorio"));
        QTest::newRow("whole answer, CR LF") << QString::fromLatin1(kPerUserOutput)
                                             << std::optional<QString>(QStringLiteral("C:\\Apps\\Lectorio"));
        QTest::newRow("spaces inside") << QStringLiteral("InstallLocation\tREG_SZ\tD:\\My Apps\\Lectorio  \r\n")
                                       << std::optional<QString>(QStringLiteral("D:\\My Apps\\Lectorio"));
        QTest::newRow("no such line") << QStringLiteral("    DisplayName    REG_SZ    Lectorio\r\n") << std::optional<QString>();
        QTest::newRow("other case") << QStringLiteral("    installlocation    REG_SZ    C:\\x") << std::optional<QString>();
        // Dropping the trailing backslash leaves nothing, and that counts as no folder rather than
        // an empty one.
        QTest::newRow("only a backslash") << QStringLiteral("    InstallLocation    REG_SZ    \\") << std::optional<QString>();
    }

    void parsesInstallLocation()
    {
        QFETCH(QString, output);
        QTEST(DesktopUpdateScripts::parseInstallLocation(output), "folder");
    }

    void relaunchPathFallsBackToPerUserFolder()
    {
        QCOMPARE(DesktopUpdateScripts::windowsRelaunchPath(QStringLiteral("C:\\Apps\\Lectorio"), QStringLiteral("C:\\Users\\a\\AppData\\Local")),
                 QStringLiteral("C:\\Apps\\Lectorio\\lectorio.exe"));
        QCOMPARE(DesktopUpdateScripts::windowsRelaunchPath(std::nullopt, QStringLiteral("C:\\Users\\a\\AppData\\Local")),
                 QStringLiteral("C:\\Users\\a\\AppData\\Local\\Programs\\Lectorio\\lectorio.exe"));
        QCOMPARE(DesktopUpdateScripts::windowsRelaunchPath(std::nullopt, QString()),
                 QStringLiteral("\\Programs\\Lectorio\\lectorio.exe"));
    }

    void probesPerUserThenBothMachineViews()
    {
        DesktopUpdateEnv env;
        // Nothing answers: a per-user install in the default folder.
        QCOMPARE(runWithin(DesktopUpdateInstallers::probeWindowsInstall(), 5s), WindowsInstallLayout{});
        // The per-user key is asked first, then the machine key in the 64-bit and the 32-bit
        // registry view, because Windows keeps the keys of 32-bit installers apart from the 64-bit
        // ones.
        QCOMPARE(joinedRuns(*env.runner),
                 (QStringList{perUserQuery(), machineQuery() + " /reg:64", machineQuery() + " /reg:32"}));
        QCOMPARE(runWithin(DesktopUpdateInstallers::resolveApplyMode(), 5s), DesktopUpdateApply::silent);

        // A per-user key answers first and no machine key is asked.
        env.runner->runs.clear();
        env.runner->answer(perUserQuery(), {0, kPerUserOutput});
        QCOMPARE(runWithin(DesktopUpdateInstallers::probeWindowsInstall(), 5s),
                 (WindowsInstallLayout{false, QStringLiteral("C:\\Apps\\Lectorio")}));
        QCOMPARE(joinedRuns(*env.runner), QStringList{perUserQuery()});
    }

    void machineWideInstallIsElevated_data()
    {
        QTest::addColumn<QString>("answeringView");
        QTest::newRow("64-bit view") << QStringLiteral("/reg:64");
        QTest::newRow("32-bit view") << QStringLiteral("/reg:32");
    }

    void machineWideInstallIsElevated()
    {
        QFETCH(QString, answeringView);
        DesktopUpdateEnv env;
        // A failing per-user query (exit 1) counts as no key.
        env.runner->answer(perUserQuery(), {1, "ERROR: not found"});
        env.runner->answer(machineQuery() + " " + answeringView, {0, "    InstallLocation    REG_SZ    C:\\Program Files\\Lectorio\\"});
        // The folder in the machine key is not passed on: a machine-wide install is reported with
        // the flag alone, and the apply mode becomes elevated.
        QCOMPARE(runWithin(DesktopUpdateInstallers::probeWindowsInstall(), 5s), (WindowsInstallLayout{true, std::nullopt}));
        QCOMPARE(runWithin(DesktopUpdateInstallers::resolveApplyMode(), 5s), DesktopUpdateApply::elevated);
    }

    void elsewhereTheUserDownloads()
    {
        DesktopUpdateEnv env(false);
        QCOMPARE(runWithin(DesktopUpdateInstallers::resolveApplyMode(), 5s), DesktopUpdateApply::manual);
        QVERIFY(env.runner->runs.isEmpty());
    }

    void swapScriptWaitsInstallsAndCleansUp()
    {
        const QByteArray script = DesktopUpdateScripts::swapScript();
        QVERIFY(script.endsWith("\r\n"));
        const QList<QByteArray> lines = script.split('\n');
        // The text ends in CR LF, so the split leaves an empty last piece; the loop stops before
        // it and demands a CR at the end of every real line.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines[i].endsWith('\r'), lines[i].constData());
        const QString text = QString::fromUtf8(script);
        QVERIFY(text.startsWith("@echo off\r\n"));
        // The wait is bounded: after 60 tries the script goes on to install even if the old
        // process is still listed. With about one second per ping that is roughly a minute.
        QVERIFY(text.contains("if %tries% gtr 60 goto install\r\n"));
        // tasklist also succeeds when no process matches, so find has to look for the process id
        // in its output to tell whether the program still runs.
        QVERIFY(text.contains("tasklist /fi \"PID eq %~3\" 2>nul | find \"%~3\" >nul\r\n"));
        QVERIFY(text.contains("ping -n 2 127.0.0.1 >nul\r\n"));
        // start takes its first quoted argument as the window title, so the empty pair is needed
        // before the installer's path. /wait holds the script back until setup has ended; Windows
        // would not delete the installer while it runs.
        QVERIFY(text.contains("start \"\" /wait \"%~1\" /VERYSILENT /NORESTART /SUPPRESSMSGBOXES /CURRENTUSER\r\n"));
        QVERIFY(text.contains("if \"%~2\"==\"1\" if exist \"%~4\" start \"\" \"%~4\"\r\n"));
        // The installer is removed before the script removes itself, last.
        const qsizetype installerGone = text.indexOf("del /f /q \"%~1\"");
        const qsizetype scriptGone = text.indexOf("del /f /q \"%~f0\"");
        // indexOf gives -1 for a missing line, so these comparisons also fail when one of the two
        // deletions is gone.
        QVERIFY(installerGone > text.indexOf("/VERYSILENT"));
        QVERIFY(scriptGone > installerGone);
        // cmd reads a batch file while running it, so nothing may follow the line that deletes it.
        QVERIFY(text.endsWith("del /f /q \"%~f0\"\r\n"));
        // Every argument is used inside quotes only.
        for (const char *argument : {"%~1", "%~2", "%~3", "%~4"}) {
            QVERIFY(text.contains(QLatin1String(argument)));
            // An odd number of quotes before an argument means it stands inside a pair. In the
            // restart line above, %~2 has 1 quote before it and the two uses of %~4 have 5 and 9.
            for (const QString &line : text.split(QStringLiteral("\r\n")))
                for (qsizetype at = line.indexOf(QLatin1String(argument)); at >= 0;
                     at = line.indexOf(QLatin1String(argument), at + 1))
                    QVERIFY2(line.left(at).count(QLatin1Char('"')) % 2 == 1, qPrintable(line));
        }
    }

    void swapCommandLineQuotesEveryArgument_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << QStringLiteral("C:/Temp/lectorio-update") << true;
        // Inside quotes cmd takes &, ^ and brackets literally. A double quote would end the
        // quoting and a percent sign is expanded even within quotes, so the two rows below get no
        // command line at all.
        QTest::newRow("ampersand, caret, bracket") << QStringLiteral("C:/Tom & Jerry^ (x)/lectorio-update") << true;
        QTest::newRow("double quote") << QStringLiteral("C:/a\"b/lectorio-update") << false;
        QTest::newRow("percent") << QStringLiteral("C:/100%PATH%/lectorio-update") << false;
    }

    void swapCommandLineQuotesEveryArgument()
    {
        QFETCH(QString, folder);
        QFETCH(bool, accepted);
        const std::optional<QString> line = DesktopUpdateScripts::swapCommandLine(
            folder + "/lectorio_update.bat", folder + "/lectorio-update-103.exe", false, 77, "C:/Apps/Lectorio/lectorio.exe");
        QCOMPARE(line.has_value(), accepted);
        if (!line)
            return;
        // cmd /c strips the first and the last quote of such a line, so an outer pair goes round
        // the five quoted parts. The "0" is the restart flag for false and "77" the process id to
        // wait for.
        const QString expected = QStringLiteral("/c \"\"%1\" \"%2\" \"0\" \"77\" \"%3\"\"")
                                     .arg(QDir::toNativeSeparators(folder + "/lectorio_update.bat"),
                                          QDir::toNativeSeparators(folder + "/lectorio-update-103.exe"),
                                          QDir::toNativeSeparators("C:/Apps/Lectorio/lectorio.exe"));
        QCOMPARE(*line, expected);
    }

    void applyHandsOverToTheScriptAndEnds()
    {
        DesktopUpdateEnv env;
        ScopedEnv localAppData("LOCALAPPDATA", "C:\\Users\\a\\AppData\\Local");
        int exits = 0;
        // The real exit would end the test program, so a counter takes its place.
        DesktopUpdateService::instance().setProcessExitForTesting([&exits] { ++exits; });
        const QString installer = DesktopUpdateInstallers::stagingPath(103);
        QVERIFY(writeFileBytes(installer, "MZ"));
        const QString script = QDir(DesktopUpdateInstallers::stagingDir()).filePath("lectorio_update.bat");
        // A script left from an earlier update must be overwritten, not reused or added to.
        QVERIFY(writeFileBytes(script, "an older script"));

        const std::optional<QString> error =
            runWithin(DesktopUpdateService::instance().apply({DesktopUpdateManifest{.build = 103}, installer}, true), 5s);
        QVERIFY(!error);
        QCOMPARE(exits, 1);
        QCOMPARE(readFileBytes(script), DesktopUpdateScripts::swapScript());
        QCOMPARE(env.runner->detached.size(), 1);
        QCOMPARE(env.runner->detached.first().program, QStringLiteral("cmd"));
        // No key found: the program is started again from the per-user default folder.
        QCOMPARE(env.runner->detached.first().commandLine,
                 *DesktopUpdateScripts::swapCommandLine(script, installer, true, 4242,
                                                        "C:\\Users\\a\\AppData\\Local\\Programs\\Lectorio\\lectorio.exe"));
    }

    void applyFailuresKeepTheProgramRunning_data()
    {
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<bool>("startSucceeds");
        QTest::newRow("cmd does not start") << QString() << false;
        QTest::newRow("quote in the temporary folder") << QStringLiteral("odd\"name") << true;
        QTest::newRow("percent in the temporary folder") << QStringLiteral("odd%name") << true;
    }

    void applyFailuresKeepTheProgramRunning()
    {
        QFETCH(QString, subfolder);
        QFETCH(bool, startSucceeds);
        DesktopUpdateEnv env;
        const QString temp = subfolder.isEmpty() ? env.temp.path() : QDir(env.temp.path()).filePath(subfolder);
        QVERIFY(QDir().mkpath(temp));
        // Has to be set before stagingPath() is asked, since the staging folder lies inside the
        // platform's temporary folder and must carry the odd character into the script's path.
        DesktopUpdateInstallers::setPlatformForTesting(DesktopUpdatePlatform{env.runner, true, temp, 4242});
        env.runner->startSucceeds = startSucceeds;
        int exits = 0;
        DesktopUpdateService::instance().setProcessExitForTesting([&exits] { ++exits; });
        const QString installer = DesktopUpdateInstallers::stagingPath(103);
        QVERIFY(writeFileBytes(installer, "MZ"));

        const std::optional<QString> error =
            runWithin(DesktopUpdateService::instance().apply({DesktopUpdateManifest{.build = 103}, installer}, false), 5s);
        QCOMPARE(error, std::optional<QString>(QStringLiteral("Couldn't start the installer \u2014 try again later.")));
        QCOMPARE(exits, 0);
        // A cmd that fails to start leaves one recorded attempt; a path that can't be quoted is
        // refused before any start is tried.
        QCOMPARE(env.runner->detached.size(), startSucceeds ? 0 : 1);
    }

    void cleanupRemovesStagedFilesOnly()
    {
        DesktopUpdateEnv env;
        QTemporaryDir image;
        const QString appImage = image.filePath("Lectorio.AppImage");
        ScopedEnv variable("APPIMAGE", appImage.toUtf8());
        // Finished and half-loaded files both count as staged, in the staging folder as well as
        // beside the AppImage that APPIMAGE names.
        for (const QString &path : {DesktopUpdateInstallers::stagingPath(103), DesktopUpdateInstallers::stagingPath(104) + ".part",
                                    appImage, appImage + ".update", appImage + ".update.part"})
            QVERIFY(writeFileBytes(path, "x"));
        // A file next to the staging folder shows that only that folder goes, not the temporary
        // folder around it.
        const QString neighbour = QDir(env.temp.path()).filePath("someone-else.txt");
        QVERIFY(writeFileBytes(neighbour, "kept"));

        DesktopUpdateInstallers::cleanupStaging();
        QVERIFY(!QFileInfo::exists(DesktopUpdateInstallers::stagingDir()));
        QVERIFY(!QFileInfo::exists(appImage + ".update"));
        QVERIFY(!QFileInfo::exists(appImage + ".update.part"));
        QVERIFY(QFileInfo::exists(appImage));
        QVERIFY(QFileInfo::exists(neighbour));
        // Nothing there: nothing fails.
        DesktopUpdateInstallers::cleanupStaging();
    }
};

LECTORIO_TEST(DesktopUpdateInstallersTest)
#include "desktop_update_installers_test.moc"
