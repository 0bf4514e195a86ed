#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A commentary row of commentary_catalog.
struct CatalogEntry {
    QString id;
    QString author;
    QString category;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> description;
    std::optional<QString> portraitUrl;
    QString dataUrl;
    std::optional<qint64> fileSizeBytes;
    int version = 1;

    bool operator==(const CatalogEntry &) const = default;

    // Throws JsonError on a missing required column or a wrong type.
    [[nodiscard]] static CatalogEntry fromJson(const Json &row);
};

} // namespace lectorio
