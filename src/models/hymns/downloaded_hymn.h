#pragma once

#include "utils/json.h"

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
    std::optional<QString> scoreMapPath;
    qint64 sizeBytes = 0;
    qint64 downloadedAtMs = 0;

    // Absent or null keys take the defaults above; no "id", or a text field
    // or "psalm_number" of another type, throws JsonError.
    [[nodiscard]] static DownloadedHymn fromJson(const Json &object);
    // All fifteen keys in order, absent values as null.
    [[nodiscard]] Json toJson() const;
    // With its score saved: both paths set and the added bytes counted.
    [[nodiscard]] DownloadedHymn withScore(qint64 addedBytes, const QString &mapPath, const QString &svgPath) const;
    [[nodiscard]] DownloadedHymn _copy(QList<QPair<QString, QString>> instruments, std::optional<QString> mapPath,
                                       std::optional<QString> svgPath, qint64 size) const;

    friend bool operator==(const DownloadedHymn &, const DownloadedHymn &) = default;
};

} // namespace lectorio
