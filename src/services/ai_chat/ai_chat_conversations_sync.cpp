#include "services/ai_chat/ai_chat_conversations_sync.h"

#include "services/ai_chat/ai_chat_conversations_sync_store.h"
#include "services/session/device_registration_service.h"
#include "services/sync/user_row_sync.h"
#include "utils/async.h"

#include <QDebug>
#include <QHash>

namespace lectorio {
namespace {

QCoro::Task<QString> aiChatProcessDeviceId()
{
    co_return co_await DeviceRegistrationService::instance().getDeviceId();
}

// The merged conversations the backend lacks or holds in an older state.
QList<AiChatConversation> aiChatConversationsToUpload(const QList<AiChatConversation> &merged,
                                          const QList<AiChatConversation> &fetched)
{
    QHash<QString, QDateTime> fetchedUpdate;
    for (const AiChatConversation &conversation : fetched)
        fetchedUpdate.insert(conversation.id, conversation.updatedAt);
    QList<AiChatConversation> out;
    for (const AiChatConversation &conversation : merged) {
        const auto it = fetchedUpdate.constFind(conversation.id);
        if (it == fetchedUpdate.constEnd() || *it < conversation.updatedAt)
            out.append(conversation);
    }
    return out;
}

} // namespace

AiChatConversationsSync::AiChatConversationsSync(AiChatConversationsRemote::ClientSource client, DeviceIdSource deviceId,
                                                 QObject *parent)
    : QObject(parent), _remote(std::move(client)), _deviceId(std::move(deviceId))
{
}

AiChatConversationsSync &AiChatConversationsSync::instance()
{
    static AiChatConversationsSync sync(UserRowSync::_signedInClientOrNull, aiChatProcessDeviceId);
    return sync;
}

void AiChatConversationsSync::attach(AiChatConversationsSyncStore *store)
{
    _store = store;
    if (store) {
        QPointer self(this);
        store->setPushHook([self](QList<AiChatConversation> conversations) {
            if (self)
                self->_queuePush(std::move(conversations));
        });
    }
    startDetached(pullAndMerge());
}

void AiChatConversationsSync::_queuePush(QList<AiChatConversation> conversations)
{
    const QString userId = _remote.signedInUserId();
    if (userId.isEmpty())
        return;
    _pending = PendingPush{userId, std::move(conversations)};
    if (!_running)
        startDetached(_runPushLoop());
}

QCoro::Task<> AiChatConversationsSync::_runPushLoop()
{
    QPointer self(this);
    _running = true;
    std::exception_ptr deviceIdFailure;
    try {
        const QString deviceId = co_await _deviceId();
        while (self && _pending) {
            PendingPush batch = std::move(*_pending);
            _pending.reset();
            if (batch.userId != _remote.signedInUserId()) {
                qInfo().noquote() << "[AiChatSync] dropped a push queued for another user";
                continue;
            }
            try {
                co_await _remote.push(std::move(batch.conversations), deviceId);
            } catch (...) {
                qWarning().noquote() << "[AiChatSync] push failed: " + describeException(std::current_exception());
                break;
            }
        }
    } catch (...) {
        deviceIdFailure = std::current_exception();
    }
    if (self)
        _running = false;
    if (deviceIdFailure)
        std::rethrow_exception(deviceIdFailure);
}

QCoro::Task<> AiChatConversationsSync::pullAndMerge()
{
    if (!_store || _remote.signedInUserId().isEmpty())
        co_return;
    QPointer self(this);
    try {
        const QList<AiChatConversation> fetched = co_await _remote.pull();
        if (!self || !_store)
            co_return;
        const QList<AiChatConversation> merged = mergeConversations(_store->allRaw(), fetched);
        _store->applyRemote(merged);
        const QList<AiChatConversation> toPush = aiChatConversationsToUpload(merged, fetched);
        if (!toPush.isEmpty())
            _queuePush(toPush);
        qInfo().noquote() << QStringLiteral("[AiChatSync] pull OK: remote %1, merged %2, pushing %3")
                                 .arg(fetched.size())
                                 .arg(merged.size())
                                 .arg(toPush.size());
    } catch (...) {
        qWarning().noquote() << "[AiChatSync] pull failed: " + describeException(std::current_exception());
    }
}

} // namespace lectorio
