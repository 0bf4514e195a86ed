#pragma once

// The assistant's conversations in the backend table user_ai_conversations,
// one row per conversation and user.

#include "models/ai_chat/ai_chat_conversation.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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

    // One upsert of every conversation for the signed-in user; the backend
    // keeps a conversation it holds changed later (or deleted since), and the
    // answer names those. Nothing for an empty list or without a signed-in
    // user; request failures reach the caller.
    QCoro::Task<QStringList> push(QList<AiChatConversation> conversations, QString deviceId) const;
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

// The local list with each remote conversation joined into its id's place (a
// new id goes at the end). Of two copies the newer (the local one at equal
// update times) gives the title, the times and the tombstone; the messages
// are both copies' messages, each once, in time order, so that a message
// stored on any device is never lost. An error notice only the older copy
// holds stays out: a retry removes its notice.
[[nodiscard]] QList<AiChatConversation> mergeConversations(const QList<AiChatConversation> &local,
                                                           const QList<AiChatConversation> &remote);
// What tells one message from another: its role, creation time and text.
[[nodiscard]] QString aiChatMessageKey(const Json &message);

} // namespace lectorio
