#pragma once

// The assistant's conversations in the backend table user_ai_conversations,
// one row per conversation and user.

#include "models/ai_chat/ai_chat_conversation.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BackendClient;

class AiChatConversationsRemote final {
public:
    // The client, or null while it is not initialised.
    using ClientSource = std::function<BackendClient *()>;

    explicit AiChatConversationsRemote(ClientSource client);

    // One upsert of every conversation for the signed-in user. Nothing for an
    // empty list or without a signed-in user; request failures reach the caller.
    QCoro::Task<> push(QList<AiChatConversation> conversations, QString deviceId) const;
    // Every row of the signed-in user, tombstones included, in the backend's
    // order; empty without a request when signed out.
    QCoro::Task<QList<AiChatConversation>> pull() const;

    // The id of the signed-in user, empty when there is none.
    [[nodiscard]] QString signedInUserId() const;

    [[nodiscard]] static Json _toRow(const AiChatConversation &conversation, const QString &deviceId,
                                     const QString &userId);
    [[nodiscard]] static AiChatConversation _fromRow(const Json &row);
    // ISO 8601 text as a local time; none for anything else.
    [[nodiscard]] static std::optional<QDateTime> _parseTs(const Json &value);

private:
    [[nodiscard]] BackendClient *_signedInClient() const;

    ClientSource _client;
};

// The local list with each remote conversation taking its id's place when the
// device has none or an older one (a new id goes at the end). Equal update
// times keep the local copy.
[[nodiscard]] QList<AiChatConversation> mergeConversations(const QList<AiChatConversation> &local,
                                                           const QList<AiChatConversation> &remote);

} // namespace lectorio
