/*
 * Converts the record of a downloaded narration to and from JSON under the same five keys, so a
 * record that toJson wrote reads back as an equal one.
 */
#include "models/confessions/downloaded_confession_audio.h"

namespace lectorio {

DownloadedConfessionAudio DownloadedConfessionAudio::fromJson(const Json &object)
{
    json::requireObject(object, "confession narration");
    // Designated initialisers have to follow the order in which the struct declares its fields.
    return DownloadedConfessionAudio{
        .id = json::stringOr(object, "id"),
        .title = json::stringOr(object, "title"),
        .hasModern = json::boolOr(object, "hasModern", false),
        .sizeBytes = json::intOr(object, "sizeBytes", 0),
        .downloadedAtMs = json::intOr(object, "downloadedAtMs", 0),
    };
}

Json DownloadedConfessionAudio::toJson() const
{
    Json object = Json::object();
    object["id"] = id;
    object["title"] = title;
    object["hasModern"] = hasModern;
    object["sizeBytes"] = sizeBytes;
    object["downloadedAtMs"] = downloadedAtMs;
    return object;
}

} // namespace lectorio
