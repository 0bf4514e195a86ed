#pragma once

// One stored message of the conversation: the user's question right-aligned
// on the primary colour, a reply left-aligned with its Markdown, its
// citation sections, its insight chips and its open cards, or a failure as
// an error card.

#include "features/ai_chat/application/ai_chat_message.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class AiChatConfessionChips;
class AiChatErrorCard;
class AiChatFeatureProposalCard;
class AiChatFollowupCard;
class AiChatInsightChips;
class AiChatPositionsCard;
class AiChatProposalCard;
class AiChatResourceChips;
class AiChatVerseChips;
class AppServices;
class PersonalLetterRefsStore;

// What a reply's sections and chips reach.
struct AiChatReplyServices {
    VerseActionsServices verseActions;
    QPointer<PersonalLetterRefsStore> letterRefs;
    // The analyses the insight chips launch.
    AppServices *app = nullptr;
};

// A bubble's callbacks, already bound to its message.
struct AiChatBubbleActions {
    std::function<void(const QString &action)> onProposalAction;
    std::function<void(const QString &action)> onFeatureProposalAction;
    std::function<void(const QString &action)> onFollowupAction;
    // Closes the assistant's host before an in-app link.
    std::function<void()> onLeave;
    std::function<void()> onRetry;
};

// The sections under a reply's text: verses, letters, confessions, positions.
class AiChatMessageSections final : public QWidget {
    Q_OBJECT
public:
    AiChatMessageSections(const AiChatMessage &message, const AiChatReplyServices &services,
                          std::function<void()> onLeave, QWidget *parent = nullptr);

    [[nodiscard]] AiChatVerseChips *verseChips() const { return _verses; }
    [[nodiscard]] AiChatResourceChips *letterChips() const { return _letters; }
    [[nodiscard]] AiChatConfessionChips *confessionChips() const { return _confessions; }
    [[nodiscard]] AiChatPositionsCard *positionsCard() const { return _positions; }

private:
    AiChatVerseChips *_verses;
    AiChatResourceChips *_letters;
    AiChatConfessionChips *_confessions;
    AiChatPositionsCard *_positions = nullptr;
};

class AiChatMessageBubble final : public QWidget {
    Q_OBJECT
public:
    AiChatMessageBubble(AiChatMessage message, const AiChatReplyServices &services, AiChatBubbleActions actions,
                        QWidget *parent = nullptr);

    [[nodiscard]] const AiChatMessage &message() const { return _message; }
    [[nodiscard]] AiChatErrorCard *errorCard() const { return _error; }
    [[nodiscard]] AiChatMessageSections *sections() const { return _sections; }
    [[nodiscard]] AiChatInsightChips *insightChips() const { return _insights; }
    [[nodiscard]] AiChatProposalCard *proposalCard() const { return _proposal; }
    [[nodiscard]] AiChatFeatureProposalCard *featureProposalCard() const { return _feature; }
    [[nodiscard]] AiChatFollowupCard *followupCard() const { return _followup; }

private:
    AiChatMessage _message;
    AiChatErrorCard *_error = nullptr;
    AiChatMessageSections *_sections = nullptr;
    AiChatInsightChips *_insights = nullptr;
    AiChatProposalCard *_proposal = nullptr;
    AiChatFeatureProposalCard *_feature = nullptr;
    AiChatFollowupCard *_followup = nullptr;
};

} // namespace lectorio
