#pragma once

// The request body of one assistant turn, with what the screen that opens the
// assistant says about itself.

#include "features/ai_chat/application/ai_chat_message.h"
#include "models/ai_chat/screen_chat_context.h"
#include "utils/json.h"

#include <QList>

#include <optional>

namespace lectorio {

// Keys in the order the backend reads them; error messages stay out.
[[nodiscard]] Json buildChatRequestBody(const std::optional<ScreenChatContext> &screen,
                                        const QList<AiChatMessage> &messages);

} // namespace lectorio
