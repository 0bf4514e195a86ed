#pragma once

#include <QFile>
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

// The number of pages pdfinfo reads in the file, as it prints it; empty when it cannot.
inline QString pdfPageCount(const QString &path)
{
    const QString info = pdfToolOutput(QStringLiteral("pdfinfo"), {path});
    return info.section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The first page drawn 1280 wide into `stem`.png, what was there before removed first.
inline void renderPdfFirstPage(const QString &path, const QString &stem)
{
    QFile::remove(stem + QStringLiteral(".png"));
    pdfToolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-scale-to-x"),
                                               QStringLiteral("1280"), QStringLiteral("-scale-to-y"), QStringLiteral("-1"),
                                               QStringLiteral("-singlefile"), path, stem});
}

} // namespace lectorio::test
