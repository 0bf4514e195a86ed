#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A row of hymnal_catalog.
struct HymnalCatalogEntry {
    QString id;
    QString name;
    QString shortCode;
    QString tradition;
    std::optional<int> yearPublished;
    std::optional<QString> description;
    std::optional<QString> coverUrl;
    QString dataUrl;
    std::optional<qint64> fileSizeBytes;
    int hymnCount = 0;
    int version = 1;

    // Throws JsonError on a missing required column or a wrong type.
    [[nodiscard]] static HymnalCatalogEntry fromJson(const Json &row);
};

} // namespace lectorio
