#pragma once

// What the screen that opens the assistant says about itself.

#include <QString>

#include <optional>

namespace lectorio {

struct ScreenChatContext final {
    static constexpr int kMaxSummaryLength = 6000;

    QString label;
    QString description;
    QString summary;
    std::optional<QString> inputHint;

    // The summary cut to 6000 UTF-16 units, with a note of how many were cut.
    [[nodiscard]] QString trimmedSummary() const;

    friend bool operator==(const ScreenChatContext &, const ScreenChatContext &) = default;
};

} // namespace lectorio
