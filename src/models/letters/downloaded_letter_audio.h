#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// A letter body whose every narration clip is on the device.
struct DownloadedLetterAudio {
    QString id; // the letter body's id
    qint64 clipCount = 0;
    qint64 sizeBytes = 0;
    qint64 downloadedAtMs = 0;

    // Null reads as "" or 0; throws JsonError on a value of another kind.
    [[nodiscard]] static DownloadedLetterAudio fromJson(const Json &object);
    // "id", "clipCount", "sizeBytes", "downloadedAtMs", in that order.
    [[nodiscard]] Json toJson() const;
    bool operator==(const DownloadedLetterAudio &) const = default;
};

} // namespace lectorio
