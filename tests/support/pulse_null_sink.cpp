/*
 * Keeps a private PulseAudio server running while a PulseNullSink lives, and runs this same test
 * program again as a child that plays on it. Whatever stops the server from coming up is put into
 * words for unavailable(), so a test reads that before it relies on serverAddress(). The address
 * goes to runPlaybackChild, and lastJsonLine then picks the report out of the child's output.
 */
#include "support/pulse_null_sink.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

namespace lectorio::test {

PulseNullSink::PulseNullSink(Source source)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) {
        _unavailable = QStringLiteral("pulseaudio is not installed (scripts/setup.sh installs it): no null sink to play on");
        return;
    }
    const QString runtime = _dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QDir().mkpath(_dir.filePath(QStringLiteral("home")));
    // XDG_RUNTIME_DIR has to be a folder that its owner alone can enter.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Built from nothing rather than copied from the test's own environment, so no sound settings
    // of the desktop session reach the server.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), _dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    _server.setProcessEnvironment(env);
    _server.setProcessChannelMode(QProcess::MergedChannels);
    // -n: no system configuration; only the modules below.
    QStringList arguments{QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                          QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
                          QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=lectorio_test_sink"),
                          QStringLiteral("-L"),
                          QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") +
                              _dir.filePath(QStringLiteral("native"))};
    if (source == Source::sine)
        arguments << QStringLiteral("-L") << QStringLiteral("module-sine-source source_name=lectorio_test_source");
    _server.start(program, arguments);
    if (!_server.waitForStarted(5000)) {
        _unavailable = QStringLiteral("pulseaudio did not start: ") + _server.errorString();
        return;
    }
    // A started process is not listening yet. The socket file is the sign that it is, looked for
    // every 50 ms for up to 10 seconds, about 200 looks.
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(_dir.filePath(QStringLiteral("native"))) && waited.elapsed() < 10'000) {
        if (_server.state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    if (!QFileInfo::exists(_dir.filePath(QStringLiteral("native"))))
        _unavailable = QStringLiteral("pulseaudio gave no socket: ") + QString::fromLocal8Bit(_server.readAll()).right(400);
}

// The body runs before _dir is destroyed, so the server is stopped while its folder still exists.
// It gets 5 seconds to end by itself before it is killed.
PulseNullSink::~PulseNullSink()
{
    if (_server.state() == QProcess::NotRunning)
        return;
    _server.terminate();
    if (!_server.waitForFinished(5000)) {
        _server.kill();
        _server.waitForFinished(2000);
    }
}

// Has to name the same file as the socket= argument in the constructor.
QString PulseNullSink::serverAddress() const { return QStringLiteral("unix:") + _dir.filePath(QStringLiteral("native")); }

ChildRun runPlaybackChild(const QStringList &args, const QString &pulseServer)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), pulseServer);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    if (!child.waitForFinished(60'000))
        child.kill();
    ChildRun run;
    // A crashed child has no exit code of its own; -1 stands for it, which no normal exit gives on
    // Linux.
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    if (run.exitCode != 0)
        qWarning().noquote() << "child stderr:" << QString::fromUtf8(child.readAllStandardError()).right(2000);
    return run;
}

// Relies on the output being trimmed, as runPlaybackChild leaves it: after a final newline the
// last piece would be empty. Empty or non-JSON text gives an empty object.
QJsonObject lastJsonLine(const QString &output)
{
    return QJsonDocument::fromJson(output.split(QLatin1Char('\n')).last().toUtf8()).object();
}

} // namespace lectorio::test
