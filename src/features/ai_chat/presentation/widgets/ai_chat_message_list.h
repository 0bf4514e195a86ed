#pragma once

// The conversation's scrolling list: one bubble per stored message, oldest
// first, and while a turn runs one live row at the end (the streaming reply,
// a typing indicator or the running tool). Finished bubbles are built once
// and kept; only the live row changes while a reply streams. Without
// messages and without a turn the empty state shows instead.

#include "features/ai_chat/application/ai_chat_message.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_streaming_bubble.h"

#include <QList>
#include <QScrollArea>

#include <functional>
#include <optional>

class QVariantAnimation;
class QVBoxLayout;

namespace lectorio {

class AiChatEmptyState;
class AiChatMessageBubble;
class AiChatToolStatusLine;
class AiChatTypingIndicator;

struct AiChatMessageListActions {
    std::function<void(const AiChatMessage &failed)> onRetry;
    // A starter question of the empty state.
    std::function<void(const QString &question)> onSuggestion;
    // A reply card's button, with the card's message.
    std::function<void(const AiChatMessage &message, const QString &action)> onProposalAction;
    std::function<void(const AiChatMessage &message, const QString &action)> onFeatureProposalAction;
    std::function<void(const AiChatMessage &message, const QString &action)> onFollowupAction;
    // Closes the assistant's host before an in-app link.
    std::function<void()> onLeave;
};

// The live row's state; none while no turn is shown.
struct AiChatLiveRow {
    AiChatStreamingInputs streaming;
};

class AiChatMessageList final : public QScrollArea {
    Q_OBJECT
public:
    // A long conversation opens with its newest rows; older ones come as the view nears them.
    static constexpr qsizetype kRowsBuiltAtOnce = 24;
    static constexpr int kBuildOlderWithin = 240;

    AiChatMessageList(AiChatReplyServices services, AiChatMessageListActions actions, QWidget *parent = nullptr);

    // Keeps the bubbles of the messages it already shows in the same place.
    void setMessages(const QList<AiChatMessage> &messages);
    void setLive(std::optional<AiChatLiveRow> live);

    // The rows built so far: the newest messages, from firstBuilt() on.
    [[nodiscard]] const QList<AiChatMessageBubble *> &bubbles() const { return _bubbles; }
    [[nodiscard]] qsizetype firstBuilt() const { return _firstBuilt; }
    void buildOlderRows();
    [[nodiscard]] AiChatEmptyState *emptyState() const { return _empty; }
    [[nodiscard]] AiChatStreamingBubble *streamingBubble() const { return _streamingBubble; }
    [[nodiscard]] AiChatTypingIndicator *typingIndicator() const { return _typing; }
    [[nodiscard]] AiChatToolStatusLine *toolBubble() const { return _toolBubble; }

    // The newest message into view: animated over 220 ms, or at once (twice,
    // for a last row whose height settles a frame late).
    void jumpToBottom();
    void snapToBottom();

private:
    [[nodiscard]] AiChatMessageBubble *bubbleFor(const AiChatMessage &message);
    void clearLive();
    void showEmptyStateIfIdle();

    AiChatReplyServices _services;
    AiChatMessageListActions _actions;
    QWidget *_content;
    QVBoxLayout *_column;
    QList<AiChatMessage> _messages;
    qsizetype _firstBuilt = 0;
    QList<AiChatMessageBubble *> _bubbles;
    AiChatEmptyState *_empty = nullptr;
    AiChatStreamingBubble *_streamingBubble = nullptr;
    AiChatTypingIndicator *_typing = nullptr;
    AiChatToolStatusLine *_toolBubble = nullptr;
    QWidget *_liveRow = nullptr;
    QVariantAnimation *_scroll;
    // The view stands at the end: a reply that grows once laid out is followed there.
    bool _atBottom = true;
    bool _hasLive = false;
};

} // namespace lectorio
