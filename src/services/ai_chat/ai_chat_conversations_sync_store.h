#pragma once

// What the conversations sync needs of the assistant's conversation store.

#include "models/ai_chat/ai_chat_conversation.h"

#include <QList>
#include <QObject>

#include <functional>

namespace lectorio {

class AiChatConversationsSyncStore : public QObject {
    Q_OBJECT
public:
    using PushHook = std::function<void(QList<AiChatConversation>)>;

    using QObject::QObject;

    // Every conversation, tombstones included, in list order.
    [[nodiscard]] virtual QList<AiChatConversation> allRaw() const = 0;
    // Takes a merged list from the backend: replaces the list, applies the
    // cap, saves it on the device without calling the push hook, notifies.
    virtual void applyRemote(QList<AiChatConversation> conversations) = 0;
    // Called with the whole list after every save of a change.
    virtual void setPushHook(PushHook hook) = 0;
};

} // namespace lectorio
