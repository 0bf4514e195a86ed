#pragma once

// The video id of a link to the outside video service, as the journal and
// the assistant's journal proposals read it.

#include <QString>

#include <optional>

namespace lectorio {

// The 11-character id of a short link ("youtu.be/<id>"), a watch link's "v"
// or the segment after "shorts", "embed", "live" or "v" on the main host or
// any subdomain ("www." and "m." dropped once); none for anything else.
[[nodiscard]] std::optional<QString> youtubeVideoId(const QString &link);

} // namespace lectorio
