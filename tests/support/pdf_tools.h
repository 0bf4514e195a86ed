#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace lectorio::test {

// What a poppler tool (pdftotext, pdfinfo, pdftoppm) printed, or "<tool failed: …>".
inline QString pdfToolOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace lectorio::test
