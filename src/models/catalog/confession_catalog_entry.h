#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A row of confession_catalog. Every column may be missing.
struct ConfessionCatalogEntry {
    QString id;
    QString title;
    QString abbreviation;
    QString kind = QStringLiteral("confession");
    std::optional<QString> tradition;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> description;
    QString dataUrl;
    std::optional<qint64> audioSizeBytes;
    int sectionCount = 0;
    int proofTextCount = 0;
    int version = 1;

    // Throws JsonError only on a value of a wrong type.
    [[nodiscard]] static ConfessionCatalogEntry fromJson(const Json &row);
};

} // namespace lectorio
