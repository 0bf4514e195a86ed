#pragma once

// Every assistant chat of the active user namespace, kept on the device under
// a per-user key and handed to the conversation sync after each change. The
// current conversation lives in memory only.

#include "features/ai_chat/application/ai_chat_message.h"
#include "models/ai_chat/ai_chat_conversation.h"
#include "services/ai_chat/ai_chat_conversations_sync_store.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class PreferenceStore;

class AiChatConversationsStore final : public AiChatConversationsSyncStore {
    Q_OBJECT
public:
    static constexpr int kMaxConversations = 50;
    static constexpr int kMaxTitleLength = 40;

    explicit AiChatConversationsStore(PreferenceStore &preferences, QObject *parent = nullptr);

    // Loads once; what was started before loading finished stays first.
    QCoro::Task<> initialize();
    // Forgets the list and the current id and loads the active user's key.
    QCoro::Task<> reload();
    [[nodiscard]] bool isInitialized() const { return _initialized; }

    // The live conversation with the current id.
    [[nodiscard]] std::optional<AiChatConversation> current() const;
    [[nodiscard]] std::optional<QString> currentId() const { return _currentId; }
    // Notifies when the id changes; stores nothing.
    void setCurrentId(std::optional<QString> id);
    AiChatConversation ensureCurrent();
    AiChatConversation startConversation();

    // The messages of a conversation as in-memory messages, with stable identities.
    [[nodiscard]] QList<AiChatMessage> messagesOf(const QString &conversationId) const;
    [[nodiscard]] QList<AiChatMessage> currentMessages() const;

    // Nothing without a current conversation.
    void appendMessage(AiChatMessage message);
    // Into that live conversation, current or not; nothing when it is gone.
    void appendMessageTo(const QString &conversationId, AiChatMessage message);
    [[nodiscard]] std::optional<AiChatConversation> live(const QString &conversationId) const;
    // Both match the very message (its identity), not an equal text.
    void updateMessage(const AiChatMessage &old, AiChatMessage replacement);
    void removeMessage(const AiChatMessage &message);
    // Leaves a tombstone; a missing or deleted id changes nothing.
    void deleteConversation(const QString &id);

    // Live conversations, newest change first.
    [[nodiscard]] QList<AiChatConversation> conversations() const;
    [[nodiscard]] QList<AiChatConversation> allRaw() const override { return _conversations; }
    void applyRemote(QList<AiChatConversation> conversations) override;
    void setPushHook(PushHook hook) override { _pushHook = std::move(hook); }

    [[nodiscard]] static QString _titleFrom(const QString &text);
    [[nodiscard]] static QList<AiChatConversation> _enforceCap(QList<AiChatConversation> conversations);
    // Writes the whole list under the active key, then hands it to the push hook.
    void _persist();
    void _persistOnly();

    // The stored form of one conversation, and its reading: unreadable
    // messages are skipped and counted.
    [[nodiscard]] static Json conversationToJson(const AiChatConversation &conversation);
    [[nodiscard]] static AiChatConversation conversationFromJson(const Json &json, int &skippedMessages);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] QList<AiChatConversation> _loadStored() const;
    // Reads the records' messages into the identity cache, keeping the
    // entries whose stored form did not change.
    void _rebuildMessageCache();
    void _replaceConversation(const QString &id, const AiChatConversation &replacement,
                              const QList<AiChatMessage> &messages);
    // The current conversation with these messages, saved and announced.
    void _commitMessages(const AiChatConversation &conversation, const QList<AiChatMessage> &messages);
    [[nodiscard]] QString _nextId();

    PreferenceStore &_preferences;
    QList<AiChatConversation> _conversations;
    QHash<QString, QList<AiChatMessage>> _messages;
    std::optional<QString> _currentId;
    bool _initialized = false;
    PushHook _pushHook;
    qint64 _lastIdMicros = 0;
};

} // namespace lectorio
