#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// A hymn saved on its own for offline listening.
struct DownloadedHymn {
    QString id;
    QString title = QStringLiteral("(untitled)");
    std::optional<QString> author;
    std::optional<QString> firstLine;
    std::optional<QString> lyrics;
    std::optional<QString> meter;
    QString kind = QStringLiteral("hymn");
    std::optional<int> psalmNumber;
    QStringList traditions;
    int version = 1;
    // Instrument name ("Piano", "Organ", ...) to the local path of its recording, in saving order.
    QList<QPair<QString, QString>> instruments;
    std::optional<QString> scoreSvgPath;
    qint64 sizeBytes = 0;
    qint64 downloadedAtMs = 0;

    friend bool operator==(const DownloadedHymn &, const DownloadedHymn &) = default;
};

} // namespace lectorio
