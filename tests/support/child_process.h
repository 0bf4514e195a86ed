#pragma once

// Runs this test executable again as "--child MODE" (a mode registered with
// registerChildMode) and returns its exit code; its output is logged when it fails.

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>
#include <QString>

namespace lectorio::test {

[[nodiscard]] inline int runChildTestMode(const QString &mode, int timeoutMs = 240000)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        qWarning().noquote() << QString::fromUtf8(child.readAll());
        return -1;
    }
    if (child.exitCode() != 0)
        qWarning().noquote() << QString::fromUtf8(child.readAll());
    return child.exitCode();
}

} // namespace lectorio::test
