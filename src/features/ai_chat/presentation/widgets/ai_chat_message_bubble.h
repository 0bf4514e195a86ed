#pragma once

// One stored message of the conversation: the user's question right-aligned
// on the primary colour, a reply left-aligned with its Markdown and its
// citation sections, or a failure as an error card.

#include "features/ai_chat/application/ai_chat_message.h"
#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class AiChatErrorCard;
class AiChatVerseChips;

// The sections under a reply's text: its verse chips for now.
class AiChatMessageSections final : public QWidget {
    Q_OBJECT
public:
    AiChatMessageSections(const QString &content, VerseActionsServices services, QWidget *parent = nullptr);

    [[nodiscard]] AiChatVerseChips *verseChips() const { return _verses; }

private:
    AiChatVerseChips *_verses;
};

class AiChatMessageBubble final : public QWidget {
    Q_OBJECT
public:
    AiChatMessageBubble(AiChatMessage message, VerseActionsServices services, std::function<void()> onRetry,
                        QWidget *parent = nullptr);

    [[nodiscard]] const AiChatMessage &message() const { return _message; }
    [[nodiscard]] AiChatErrorCard *errorCard() const { return _error; }
    [[nodiscard]] AiChatMessageSections *sections() const { return _sections; }

private:
    AiChatMessage _message;
    AiChatErrorCard *_error = nullptr;
    AiChatMessageSections *_sections = nullptr;
};

} // namespace lectorio
