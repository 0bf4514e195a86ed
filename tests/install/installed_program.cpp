/*
 * Runs child processes and reads their results for the install tests. `runTool` waits for a tool
 * to end, while `startInstalled` reads output only until the first route line and then kills the
 * program. `troubleLines` afterwards filters the lines that start collected. `completeOnboarding`
 * has to come before the start it is meant to affect.
 */
#include "installed_program.h"

#include "platform/preference_store.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QProcess>

namespace lectorio::test {

namespace {

// A sanitizer build under load takes its time; a sound one paints far sooner.
constexpr int kToolTimeoutMs = 400000;
constexpr int kFirstScreenTimeoutMs = 90000;
const QString kRouteLine = QStringLiteral("[boot] trace route ");

} // namespace

ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    // A tool that asks for input reads end of file at once instead of waiting for the timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // False both for a timeout and for a program that could not start, so either ends as -1 with
    // whatever was printed.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, QString::fromUtf8(process.readAll())};
    }
    // The exit code means nothing after a crash, so a crash is reported as -1 too.
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromUtf8(process.readAll())};
}

QStringList filesUnder(const QString &folder)
{
    QStringList paths;
    const QDir root(folder);
    // Folders are listed as entries of their own, and hidden files are included so that a stray
    // ".imported" can be noticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(root.relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

void completeOnboarding(const QString &dataDir)
{
    QDir().mkpath(dataDir);
    PreferenceStore::open(QDir(dataDir).filePath(QStringLiteral("preferences.sqlite")))
        ->setBool(QStringLiteral("intro_completed_v1"), true);
}

FirstScreen startInstalled(const QString &executable, const QString &dataDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LECTORIO_ASSETS"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LECTORIO_DATA_DIR"), dataDir);
    env.insert(QStringLiteral("LECTORIO_DOCUMENTS_DIR"), QDir(dataDir).filePath(QStringLiteral("documents")));
    env.insert(QStringLiteral("LECTORIO_BOOT_TRACE"), QStringLiteral("1"));
    // The process is killed once it has painted: no leak report to wait for.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, {});

    FirstScreen start;
    QByteArray pending;
    // One deadline for the whole start, not for each wait: output after 30 s leaves 60 s of the
    // 90.
    const QDeadlineTimer deadline(kFirstScreenTimeoutMs);
    while (start.route.isEmpty() && process.waitForReadyRead(int(deadline.remainingTime()))) {
        pending += process.readAll();
        qsizetype end;
        // A read can stop in mid-line, so "[boot] trace ro" stays in `pending` until the rest and
        // its line break arrive.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            start.lines.append(line);
            if (line.startsWith(kRouteLine))
                start.route = line.mid(kRouteLine.size());
        }
    }
    process.kill();
    process.waitForFinished();
    // Joins the unfinished line to what arrived before the kill, so a last message without a line
    // break is still checked for trouble.
    start.lines.append(QString::fromUtf8(pending + process.readAll()).split(QLatin1Char('\n')));
    return start;
}

QStringList troubleLines(const FirstScreen &start)
{
    QStringList trouble;
    for (const QString &line : start.lines) {
        // Boot lines count as trouble by default: "[boot] trace route /bible" and "[boot] x took 5
        // ms" pass, while "[boot] x failed" is reported. A new harmless boot message therefore
        // needs an exception here.
        const bool bootTrouble = line.startsWith(QLatin1String("[boot]")) && !line.startsWith(QLatin1String("[boot] trace"))
            && !line.contains(QLatin1String(" took "));
        if (bootTrouble || line.startsWith(QLatin1String("[fonts]")) || line.contains(QLatin1String("No such file")))
            trouble.append(line);
    }
    return trouble;
}

} // namespace lectorio::test
