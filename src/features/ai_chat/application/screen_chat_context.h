#pragma once

// What the screen that opens the assistant says about itself, and the
// request body of one assistant turn.

#include "features/ai_chat/application/ai_chat_message.h"
#include "utils/json.h"

#include <QList>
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

// Keys in the order the backend reads them; error messages stay out.
[[nodiscard]] Json buildChatRequestBody(const std::optional<ScreenChatContext> &screen,
                                        const QList<AiChatMessage> &messages);

} // namespace lectorio
