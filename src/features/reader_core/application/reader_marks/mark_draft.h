#pragma once

// What the mark picker hands over to be saved: the user's choices, nothing
// of where the mark goes.

#include "models/study/markup.h"

#include <QString>

#include <optional>

namespace lectorio {

struct MarkDraft {
    MarkupType type = MarkupType::highlight;
    // "#" and six hexadecimal digits.
    QString color;
    std::optional<QString> label;
    MarkupAnimation animation = MarkupAnimation::none;
    bool fill = false;
    friend bool operator==(const MarkDraft &, const MarkDraft &) = default;
};

} // namespace lectorio
