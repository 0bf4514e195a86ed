#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

enum class HymnPlatform { spotify, appleMusic, youtube, hymnary, other };

// An outside listening link of a hymn.
struct HymnExternalLink {
    QString hymnId;
    HymnPlatform platform = HymnPlatform::other;
    QString url;
    std::optional<QString> performer;
    int sortOrder = 0;

    // Throws JsonError on a missing required column or a wrong type.
    [[nodiscard]] static HymnExternalLink fromJson(const Json &row);

    friend bool operator==(const HymnExternalLink &, const HymnExternalLink &) = default;
};

} // namespace lectorio
