#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One installed letter collection.
struct LetterCollectionManifestEntry {
    QString id;
    QString author;
    QString tradition;
    std::optional<QString> period;
    std::optional<QString> description;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> portraitPath;
    QString dataPath;
    int letterCount = 0;
    qint64 installedAt = 0;
    int version = 1;
    std::optional<qint64> fileSizeBytes;

    // Throws JsonError when a required key is missing or a key has another type.
    [[nodiscard]] static LetterCollectionManifestEntry fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    bool operator==(const LetterCollectionManifestEntry &) const = default;
};

} // namespace lectorio
