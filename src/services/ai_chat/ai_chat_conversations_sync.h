#pragma once

// Keeps the assistant's conversations in step with the backend: every saved
// change uploads the newest whole list through one push loop; a pull merges
// the backend's copies into the store, newest change winning, and uploads
// what the backend lacks.

#include "services/ai_chat/ai_chat_conversations_remote.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class AiChatConversationsSyncStore;

class AiChatConversationsSync final : public QObject {
    Q_OBJECT
public:
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    AiChatConversationsSync(AiChatConversationsRemote::ClientSource client, DeviceIdSource deviceId,
                            QObject *parent = nullptr);

    // Over the process's backend client and device id.
    [[nodiscard]] static AiChatConversationsSync &instance();

    // Installs the push hook on the loaded store and starts a pull.
    void attach(AiChatConversationsSyncStore *store);
    // Nothing without a store or a signed-in user; failures are logged.
    QCoro::Task<> pullAndMerge();

    [[nodiscard]] bool isPushing() const { return _running; }

    // The push hook: without a signed-in user the list is dropped; otherwise
    // it replaces any list still waiting. A list waiting for a user who is
    // no longer signed in is dropped, never sent into another account.
    void _queuePush(QList<AiChatConversation> conversations);

private:
    QCoro::Task<> _runPushLoop();

    AiChatConversationsRemote _remote;
    DeviceIdSource _deviceId;
    QPointer<AiChatConversationsSyncStore> _store;
    bool _running = false;
    struct PendingPush {
        QString userId;
        QList<AiChatConversation> conversations;
    };
    std::optional<PendingPush> _pending;
};

} // namespace lectorio
