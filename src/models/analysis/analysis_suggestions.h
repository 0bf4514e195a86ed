#pragma once

#include "models/study/reference_link.h"

#include <QString>

#include <optional>

namespace lectorio {

// A topic proposed for a passage.
struct TopicSuggestion final {
    QString name;
    // Never empty when present.
    std::optional<QString> description;
    friend bool operator==(const TopicSuggestion &, const TopicSuggestion &) = default;
};

// The type proposed for the link of two passages; no type when they are unrelated.
struct ReferenceTypeSuggestion final {
    std::optional<ReferenceType> type;
    // Never empty when present.
    std::optional<QString> reason;
    friend bool operator==(const ReferenceTypeSuggestion &, const ReferenceTypeSuggestion &) = default;
};

} // namespace lectorio
