#pragma once

// Keeps the assistant's conversations in step with the backend: every saved
// change uploads, through one push loop, the conversations the backend is not
// known to hold as they are now; a pull merges the backend's copies into the
// store message by message and uploads what the backend lacks. A push the
// backend refuses because it holds a later copy leads to a pull; a failed
// push stays queued and is tried again.

#include "services/ai_chat/ai_chat_conversations_remote.h"
#include "utils/one_shot_timer.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class AiChatConversationsSyncStore;

class AiChatConversationsSync final : public QObject {
    Q_OBJECT
public:
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    // A failed push is tried again after this long.
    static constexpr std::chrono::milliseconds kPushRetry{20000};

    AiChatConversationsSync(AiChatConversationsRemote::ClientSource client, DeviceIdSource deviceId,
                            QObject *parent = nullptr, OneShotTimers timers = eventLoopTimers());
    ~AiChatConversationsSync() override;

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
    struct PendingPush {
        QString userId;
        QList<AiChatConversation> conversations;
    };

    QCoro::Task<> _runPushLoop();
    // The batch's conversations newer than the copies the backend is known to hold.
    [[nodiscard]] QList<AiChatConversation> _notHeldByServer(const PendingPush &batch) const;
    void _noteServerHolds(const QString &userId, const QList<AiChatConversation> &conversations);

    AiChatConversationsRemote _remote;
    DeviceIdSource _deviceId;
    QPointer<AiChatConversationsSyncStore> _store;
    bool _running = false;
    bool _pullingAfterRefusal = false;
    std::optional<PendingPush> _pending;
    std::unique_ptr<OneShotTimer> _retry;
    // Per conversation id, the update time of the copy the backend holds, as
    // last pulled or pushed for this user.
    QHash<QString, QDateTime> _serverHolds;
    QString _serverHoldsUserId;
};

} // namespace lectorio
