#pragma once

// The video id of a link to the outside video service, as the journal and
// the assistant's journal proposals read it, and the video's still.

#include <QString>

#include <optional>

namespace lectorio {

// The 11-character id of a short link ("youtu.be/<id>"), a watch link's "v"
// or the segment after "shorts", "embed", "live" or "v" on the main host or
// any subdomain ("www." and "m." dropped once); none for anything else.
[[nodiscard]] std::optional<QString> youtubeVideoId(const QString &link);

// The video's still on the service's image host ("…/vi/<id>/<quality>.jpg");
// none when the link has no video id. Entry cards use "hqdefault", sermon
// suggestions "mqdefault".
[[nodiscard]] std::optional<QString> youtubeThumbnailUrl(const QString &link,
                                                         const QString &quality = QStringLiteral("hqdefault"));

} // namespace lectorio
