#pragma once

// The assistant panel's turns: sending the typed question, streaming one
// reply at a time, and storing the finished answer or its error notice in
// the conversation that asked, even when another one is current by then.

#include "features/ai_chat/application/ai_chat_feature_proposal.h"
#include "features/ai_chat/application/ai_chat_message.h"
#include "features/ai_chat/application/ai_chat_service.h"
#include "features/ai_chat/application/screen_chat_context.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

class AiChatConversationsStore;

// What the live row shows of the reply received so far.
struct AiChatStreamingView final {
    // The text before the first "[[", trailing blanks cut.
    QString text;
    // The reply has begun a directive block.
    bool hasDirectives = false;
    std::optional<AiChatFeatureProposal> featureProposal;

    [[nodiscard]] static AiChatStreamingView of(const QString &reply);
};

// Tool steps that have started and not ended, in start order.
class AiChatActiveTools final {
public:
    // "start" adds the label; any other phase takes out its first match.
    void apply(const QString &label, const QString &phase);
    void clear() { _labels.clear(); }
    [[nodiscard]] std::optional<QString> latest() const;
    [[nodiscard]] const QStringList &labels() const { return _labels; }

private:
    QStringList _labels;
};

class AiChatTurnRunner final : public QObject {
    Q_OBJECT
public:
    AiChatTurnRunner(AiChatConversationsStore &store, std::optional<ScreenChatContext> screen,
                     AiChatStream::Limits limits = {}, QObject *parent = nullptr);
    ~AiChatTurnRunner() override;

    // Sends the trimmed text as a question and runs a turn; nothing when it
    // is blank or a turn runs.
    void send(const QString &text);
    // One turn on the current conversation as it stands.
    void runTurn();
    // Takes the failed message out and runs the turn again; nothing while busy.
    void retryLast(const AiChatMessage &failed);
    // An initial prompt: into an empty current conversation, else a new one.
    void sendInitialPrompt(const QString &prompt);

    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool committed() const { return _committed; }
    // The live row belongs to this conversation ("" while idle).
    [[nodiscard]] const QString &askingConversationId() const { return _askingId; }
    [[nodiscard]] const AiChatStreamingView &streaming() const { return _streaming; }
    [[nodiscard]] std::optional<QString> toolStatus() const { return _tools.latest(); }
    [[nodiscard]] const QString &replyBuffer() const { return _buffer; }

Q_SIGNALS:
    // The live row's state changed.
    void changed();
    // The turn's final message is stored.
    void finished();

private:
    void onDelta(const QString &text);
    void onTool(const QString &label, const QString &phase);
    void onDone(const AiChatResult &result);
    void onFailed(const QString &errorText);
    static QCoro::Task<> fallBack(QPointer<AiChatTurnRunner> self, QPointer<AiChatConversationsStore> store,
                                  QString conversationId, std::optional<ScreenChatContext> screen,
                                  QList<AiChatMessage> messages);
    void commit(AiChatMessage message);
    void resetLive();

    QPointer<AiChatConversationsStore> _store;
    std::optional<ScreenChatContext> _screen;
    AiChatService _service;
    std::unique_ptr<AiChatStream> _stream;
    QList<AiChatMessage> _sent;
    QString _askingId;
    QString _buffer;
    AiChatStreamingView _streaming;
    AiChatActiveTools _tools;
    bool _busy = false;
    bool _committed = false;
};

} // namespace lectorio
