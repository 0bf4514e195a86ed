/*
 * Reads a hymn's outside link from a JSON row, turning the platform's name into an enum value.
 */
#include "models/hymns/hymn_external_link.h"

#include "utils/json_numbers.h"

namespace lectorio {

namespace {

// An empty optional equals none of the names, so a missing platform ends as other, just like an
// unknown one.
HymnPlatform platformNamed(const std::optional<QString> &name)
{
    if (name == QLatin1String("spotify")) return HymnPlatform::spotify;
    if (name == QLatin1String("apple_music")) return HymnPlatform::appleMusic;
    if (name == QLatin1String("youtube")) return HymnPlatform::youtube;
    if (name == QLatin1String("hymnary")) return HymnPlatform::hymnary;
    return HymnPlatform::other;
}

} // namespace

// The value of "notes" is read and dropped; the read matters only because a wrong type there still
// rejects the row.
HymnExternalLink HymnExternalLink::fromJson(const Json &row)
{
    json::requireObject(row, "hymn link");
    HymnExternalLink link;
    link.hymnId = json::requireString(row, "hymn_id");
    link.platform = platformNamed(json::optionalString(row, "platform"));
    link.url = json::requireString(row, "url");
    link.performer = json::optionalString(row, "performer");
    (void)json::optionalString(row, "notes");
    link.sortOrder = json::intFieldOr(row, "sort_order", 0);
    return link;
}

} // namespace lectorio
