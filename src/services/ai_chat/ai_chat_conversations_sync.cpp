/*
 * Uploads saved conversations to the backend and folds the backend's copies back into the attached
 * store. The store's hook hands a list to _queuePush, which keeps it in _pending; _runPushLoop
 * takes it from there, drops what _serverHolds shows as already uploaded and sends the rest.
 * pullAndMerge goes the other way: it fetches, merges, writes to the store and queues whatever the
 * backend turned out to lack. _running keeps the loop single, and _serverHolds belongs to one user
 * at a time. The coroutines hold a QPointer to the object, because it may be destroyed while they
 * wait.
 */
#include "services/ai_chat/ai_chat_conversations_sync.h"

#include "services/ai_chat/ai_chat_conversations_sync_store.h"
#include "services/session/device_registration_service.h"
#include "services/sync/user_row_sync.h"
#include "utils/async.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

QCoro::Task<QString> aiChatProcessDeviceId()
{
    co_return co_await DeviceRegistrationService::instance().getDeviceId();
}

// Whether `merged` holds a message `server` lacks.
bool aiChatHoldsMessagesBeyond(const AiChatConversation &merged, const AiChatConversation &server)
{
    // Extra messages on the server side do not count: with merged {a, b} and server {a, b, c} the
    // answer is false, with merged {a, b, d} it is true.
    QSet<QString> held;
    for (const Json &message : server.messages)
        held.insert(aiChatMessageKey(message));
    return std::any_of(merged.messages.cbegin(), merged.messages.cend(),
                       [&held](const Json &message) { return !held.contains(aiChatMessageKey(message)); });
}

// The merged conversations the backend lacks, holds in an older state or
// holds without some of their messages.
QList<AiChatConversation> aiChatConversationsToUpload(const QList<AiChatConversation> &merged,
                                          const QList<AiChatConversation> &fetched)
{
    QHash<QString, AiChatConversation> fetchedById;
    for (const AiChatConversation &conversation : fetched)
        fetchedById.insert(conversation.id, conversation);
    QList<AiChatConversation> out;
    for (const AiChatConversation &conversation : merged) {
        const auto it = fetchedById.constFind(conversation.id);
        // Update times alone are not enough. Two devices can leave copies with the same time but
        // different messages, and the joined copy must then go up although its time is no newer.
        if (it == fetchedById.constEnd() || it->updatedAt < conversation.updatedAt
            || aiChatHoldsMessagesBeyond(conversation, *it))
            out.append(conversation);
    }
    return out;
}

} // namespace

AiChatConversationsSync::AiChatConversationsSync(AiChatConversationsRemote::ClientSource client, DeviceIdSource deviceId,
                                                 QObject *parent, OneShotTimers timers)
    : QObject(parent), _remote(std::move(client)), _deviceId(std::move(deviceId)), _retry(timers())
{
}

AiChatConversationsSync::~AiChatConversationsSync() = default;

AiChatConversationsSync &AiChatConversationsSync::instance()
{
    static AiChatConversationsSync sync(UserRowSync::_signedInClientOrNull, aiChatProcessDeviceId);
    return sync;
}

void AiChatConversationsSync::attach(AiChatConversationsSyncStore *store)
{
    _store = store;
    if (store) {
        // The store keeps the hook and may outlive this object; the guarded pointer turns a late
        // call into a no-op.
        QPointer self(this);
        store->setPushHook([self](QList<AiChatConversation> conversations) {
            if (self)
                self->_queuePush(std::move(conversations));
        });
    }
    // With a null store this returns at once, so detaching needs no special case.
    startDetached(pullAndMerge());
}

void AiChatConversationsSync::_queuePush(QList<AiChatConversation> conversations)
{
    const QString userId = _remote.signedInUserId();
    if (userId.isEmpty())
        return;
    // Replacing is enough because the hook passes the whole list, so the newer list covers the one
    // it displaces.
    _pending = PendingPush{userId, std::move(conversations)};
    // A running loop looks at _pending again after each batch and picks the new list up itself.
    if (!_running)
        startDetached(_runPushLoop());
}

QList<AiChatConversation> AiChatConversationsSync::_notHeldByServer(const PendingPush &batch) const
{
    QList<AiChatConversation> out;
    for (const AiChatConversation &conversation : batch.conversations) {
        const auto known = _serverHolds.constFind(conversation.id);
        // Equal times count as held: known 10:00 against a local 10:00 is skipped, against 10:01
        // it is sent. An id without an entry is sent too.
        if (known == _serverHolds.constEnd() || *known < conversation.updatedAt)
            out.append(conversation);
    }
    return out;
}

void AiChatConversationsSync::_noteServerHolds(const QString &userId, const QList<AiChatConversation> &conversations)
{
    // Times noted for one user say nothing about another user's rows, so a change of user empties
    // the table first. An empty list can be passed just for that reset.
    if (_serverHoldsUserId != userId) {
        _serverHolds.clear();
        _serverHoldsUserId = userId;
    }
    for (const AiChatConversation &conversation : conversations)
        _serverHolds.insert(conversation.id, conversation.updatedAt);
}

QCoro::Task<> AiChatConversationsSync::_runPushLoop()
{
    QPointer self(this);
    _running = true;
    std::exception_ptr deviceIdFailure;
    bool refused = false;
    try {
        // _running is already set here, so a save during this wait only replaces _pending. If the
        // id cannot be had, the waiting list stays and the exception is rethrown further down,
        // after _running is cleared, so that a later save can start a new loop.
        const QString deviceId = co_await _deviceId();
        while (self && _pending) {
            // Taking the batch out leaves _pending empty, which lets the failure branch tell
            // whether a newer list arrived during the request.
            PendingPush batch = std::move(*_pending);
            _pending.reset();
            if (batch.userId != _remote.signedInUserId()) {
                qInfo().noquote() << "[AiChatSync] dropped a push queued for another user";
                continue;
            }
            if (_serverHoldsUserId != batch.userId)
                _noteServerHolds(batch.userId, {});
            const QList<AiChatConversation> outgoing = _notHeldByServer(batch);
            if (outgoing.isEmpty())
                continue;
            QStringList keptOnServer;
            try {
                keptOnServer = co_await _remote.push(outgoing, deviceId);
            } catch (...) {
                qWarning().noquote() << "[AiChatSync] push failed: " + describeException(std::current_exception());
                if (!self)
                    co_return;
                // Kept for a later try unless a newer list replaced it meanwhile.
                if (!_pending)
                    _pending = std::move(batch);
                // By the time this fires, a new save may have started a loop or emptied the queue,
                // hence both checks.
                _retry->start(kPushRetry, [self] {
                    if (self && self->_pending && !self->_running)
                        startDetached(self->_runPushLoop());
                });
                // The batch is back in _pending, so going on would send it again at once instead
                // of after the delay.
                break;
            }
            if (!self)
                co_return;
            // Refused conversations are not noted as held; their times come from the pull that
            // follows.
            QList<AiChatConversation> landed;
            for (const AiChatConversation &conversation : outgoing)
                if (!keptOnServer.contains(conversation.id))
                    landed.append(conversation);
            _noteServerHolds(batch.userId, landed);
            if (!keptOnServer.isEmpty()) {
                qInfo().noquote() << QStringLiteral("[AiChatSync] %1 conversation(s) changed later on the backend; pulling")
                                         .arg(keptOnServer.size());
                refused = true;
            }
        }
    } catch (...) {
        deviceIdFailure = std::current_exception();
    }
    if (self)
        _running = false;
    if (deviceIdFailure)
        std::rethrow_exception(deviceIdFailure);
    // This has to come after _running is cleared, since the pull may call _queuePush, which starts
    // a loop only when none runs. The flag keeps a refusal met during this pull from starting
    // another one.
    if (self && refused && !_pullingAfterRefusal) {
        _pullingAfterRefusal = true;
        co_await pullAndMerge();
        if (self)
            _pullingAfterRefusal = false;
    }
}

QCoro::Task<> AiChatConversationsSync::pullAndMerge()
{
    if (!_store || _remote.signedInUserId().isEmpty())
        co_return;
    QPointer self(this);
    try {
        const QString userId = _remote.signedInUserId();
        const QList<AiChatConversation> fetched = co_await _remote.pull();
        // The user may have signed out or changed during the request; these rows must not reach
        // the store of someone else.
        if (!self || !_store || _remote.signedInUserId() != userId)
            co_return;
        _noteServerHolds(userId, fetched);
        // The local list is read after the wait, so that changes saved during the request take
        // part in the merge.
        const QList<AiChatConversation> merged = mergeConversations(_store->allRaw(), fetched);
        _store->applyRemote(merged);
        // Say both copies are from 10:00 and only the local one has message d. The fetched time
        // was just noted, so _notHeldByServer would skip the merged copy; removing its id lets it
        // through.
        const QList<AiChatConversation> toPush = aiChatConversationsToUpload(merged, fetched);
        // The backend lacks something of each, even at an equal update time.
        for (const AiChatConversation &conversation : toPush)
            _serverHolds.remove(conversation.id);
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
