#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One downloaded book of one Bible recording.
struct BibleAudioManifestEntry {
    QString id; // translation + ":" + book id
    QString translation;
    QString bookId;
    QString bookName;
    int chapterCount = 0;
    QString dataDir;
    qint64 installedAt = 0;
    int version = 1;
    // The sum of the chapter files stored.
    std::optional<qint64> fileSizeBytes;

    // Throws JsonError when a required key is missing or a key has another type.
    [[nodiscard]] static BibleAudioManifestEntry fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    bool operator==(const BibleAudioManifestEntry &) const = default;
};

} // namespace lectorio
