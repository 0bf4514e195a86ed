#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A recorded Bible of bible_audio_catalog.
struct BibleAudioCatalogEntry {
    QString id;
    QString translation;
    QString name;
    std::optional<QString> reader;
    QString license = QStringLiteral("Public Domain");
    // Held without trailing slashes, so the address builders add exactly one.
    QString baseUrl;
    std::optional<qint64> fileSizeBytes;
    int version = 1;

    // Throws JsonError on a missing required column or a wrong type.
    [[nodiscard]] static BibleAudioCatalogEntry fromJson(const Json &row);

    [[nodiscard]] QString chapterUrl(const QString &bookId, int chapter) const;
    [[nodiscard]] QString timingUrl(const QString &bookId, int chapter) const;
};

} // namespace lectorio
