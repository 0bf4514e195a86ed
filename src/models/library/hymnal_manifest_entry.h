#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One installed hymnal.
struct HymnalManifestEntry {
    QString id;
    QString name;
    QString shortCode;
    QString tradition;
    std::optional<int> yearPublished;
    std::optional<QString> description;
    std::optional<QString> coverPath;
    QString dataPath;
    int hymnCount = 0;
    qint64 installedAt = 0;
    int version = 1;
    std::optional<qint64> fileSizeBytes;

    // Throws JsonError when a required key is missing or a key has another type.
    [[nodiscard]] static HymnalManifestEntry fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    bool operator==(const HymnalManifestEntry &) const = default;
};

} // namespace lectorio
