#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One installed confession, creed or catechism.
struct ConfessionManifestEntry {
    QString id;
    QString title;
    QString abbreviation;
    QString kind;
    std::optional<QString> tradition;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> description;
    QString dataPath;
    qint64 installedAt = 0;
    int version = 1;
    std::optional<qint64> fileSizeBytes;

    // Throws JsonError when a required key is missing or a key has another type.
    [[nodiscard]] static ConfessionManifestEntry fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    bool operator==(const ConfessionManifestEntry &) const = default;
};

} // namespace lectorio
