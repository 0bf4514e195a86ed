/*
 * Converts the record of a letter's narration clips to and from JSON. Both directions must spell
 * the keys alike, because fromJson falls back to defaults instead of reporting a key it does not
 * find.
 */
#include "models/letters/downloaded_letter_audio.h"

namespace lectorio {

DownloadedLetterAudio DownloadedLetterAudio::fromJson(const Json &object)
{
    json::requireObject(object, "letter narration");
    return DownloadedLetterAudio{
        .id = json::stringOr(object, "id"),
        .clipCount = json::intOr(object, "clipCount", 0),
        .sizeBytes = json::intOr(object, "sizeBytes", 0),
        .downloadedAtMs = json::intOr(object, "downloadedAtMs", 0),
    };
}

Json DownloadedLetterAudio::toJson() const
{
    Json object = Json::object();
    object["id"] = id;
    object["clipCount"] = clipCount;
    object["sizeBytes"] = sizeBytes;
    object["downloadedAtMs"] = downloadedAtMs;
    return object;
}

} // namespace lectorio
