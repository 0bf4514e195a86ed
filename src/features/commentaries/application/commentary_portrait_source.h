#pragma once

// Where a commentator's portrait is read from. Portrait paths come from
// downloaded data: built-in assets, web addresses, and local files only
// inside the program's own data or documents folders; anything else
// (other absolute paths, "file:" addresses, network shares) shows the
// placeholder.

#include <QString>

namespace lectorio {

struct CommentaryPortraitSource final {
    enum class Kind { placeholder, asset, network, file };
    Kind kind = Kind::placeholder;
    // The asset path, the address or the resolved file path.
    QString location;

    friend bool operator==(const CommentaryPortraitSource &, const CommentaryPortraitSource &) = default;
};

[[nodiscard]] CommentaryPortraitSource commentaryPortraitSource(const QString &path);

} // namespace lectorio
