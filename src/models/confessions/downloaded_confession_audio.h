#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// A confession document whose narration finished downloading without a failed file.
struct DownloadedConfessionAudio {
    QString id; // the document's id
    QString title;
    bool hasModern = false;
    qint64 sizeBytes = 0;
    qint64 downloadedAtMs = 0;

    // Missing keys read as "", false or 0; throws JsonError on a value of another kind.
    [[nodiscard]] static DownloadedConfessionAudio fromJson(const Json &object);
    // "id", "title", "hasModern", "sizeBytes", "downloadedAtMs", in that order.
    [[nodiscard]] Json toJson() const;
    bool operator==(const DownloadedConfessionAudio &) const = default;
};

} // namespace lectorio
