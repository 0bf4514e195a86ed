/*
 * Builds the JSON for one chat turn from fixed kinds, the screen's texts (empty strings without a
 * screen) and the message history.
 */
#include "features/ai_chat/application/screen_chat_context.h"

namespace lectorio {

Json buildChatRequestBody(const std::optional<ScreenChatContext> &screen, const QList<AiChatMessage> &messages)
{
    Json body = Json::object();
    body["kind"] = "screen_chat";
    body["proposal_kinds"] = Json::array({"reference", "journal_ingest", "topic_scan"});
    body["screen_label"] = screen ? screen->label : QString();
    body["screen_description"] = screen ? screen->description : QString();
    body["screen_summary"] = screen ? screen->trimmedSummary() : QString();
    Json wire = Json::array();
    for (const AiChatMessage &message : messages)
        if (message.role != AiChatRole::error)
            wire.push_back(message.toWireFormat());
    // The newest message that is not an error doubles as the passage. It must be copied out here,
    // because the next statement moves the array away.
    Json passage = wire.empty() ? Json("(no message)") : wire.back()["content"];
    body["messages"] = std::move(wire);
    body["passage_text"] = std::move(passage);
    return body;
}

} // namespace lectorio
