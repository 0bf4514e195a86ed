/*
 * Edits a conversation by copying it whole and overwriting what the change carries, so a deletion
 * time can be set here but not cleared.
 */
#include "models/ai_chat/ai_chat_conversation.h"

namespace lectorio {

AiChatConversation AiChatConversation::copyWith(const Changes &changes) const
{
    AiChatConversation copy = *this;
    copy.updatedAt = changes.updatedAt;
    if (changes.title)
        copy.title = *changes.title;
    if (changes.messages)
        copy.messages = *changes.messages;
    if (changes.deletedAt)
        copy.deletedAt = changes.deletedAt;
    return copy;
}

} // namespace lectorio
