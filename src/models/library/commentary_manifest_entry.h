#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One installed commentary; a bundled one names a built-in asset as its data.
struct CommentaryManifestEntry {
    QString id;
    QString author;
    QString category;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> portraitPath;
    std::optional<QString> period;
    QString dataPath;
    bool isBundled = false;
    qint64 installedAt = 0;
    std::optional<qint64> fileSizeBytes;
    int version = 1;
    std::optional<qint64> patchedAt;
    std::optional<int> patchedParagraphs;

    // Throws JsonError when a required key is missing or a key has another type.
    [[nodiscard]] static CommentaryManifestEntry fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    bool operator==(const CommentaryManifestEntry &) const = default;
};

} // namespace lectorio
