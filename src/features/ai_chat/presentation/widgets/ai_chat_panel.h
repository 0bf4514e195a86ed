#pragma once

// The study assistant's chat surface, shown by the bottom sheet and the
// docked desktop panel: the current conversation of the store, the running
// turn's live row, the local matches under the input, and the input.

#include "features/ai_chat/application/assistant_search.h"
#include "features/ai_chat/application/screen_chat_context.h"
#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AiChatConversationsStore;
class AiChatInput;
class AiChatMessageList;
class AiChatSheetHeader;
class AiChatSuggestions;
class AiChatTurnRunner;
class Router;
struct AiChatMessage;

// What the panel reaches: the conversations, the local search's stores,
// the verse chips' actions and the router that suggestions navigate with.
struct AiChatPanelServices {
    QPointer<AiChatConversationsStore> store;
    AssistantSearchContext search;
    VerseActionsServices verseActions;
    QPointer<Router> router;
};

struct AiChatPanelInputs {
    std::optional<ScreenChatContext> screenContext;
    // Draws the sheet's drag handle above the header.
    bool inSheet = false;
    // The host's close; without it leaving closes the sheet the panel lies in.
    std::function<void()> onClose;
    std::optional<QString> initialPrompt;
};

class AiChatPanel final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDefaultHint = QStringLiteral("Ask the study assistant\u2026");
    static inline const QString kDefaultTitle = QStringLiteral("Study Assistant");

    AiChatPanel(AiChatPanelServices services, AiChatPanelInputs inputs, QWidget *parent = nullptr);
    ~AiChatPanel() override;

    [[nodiscard]] AiChatSheetHeader *header() const { return _header; }
    [[nodiscard]] AiChatMessageList *messageList() const { return _list; }
    [[nodiscard]] AiChatInput *input() const { return _input; }
    [[nodiscard]] AiChatSuggestions *suggestions() const { return _suggestions; }
    [[nodiscard]] AiChatTurnRunner &turn() const { return *_turn; }
    [[nodiscard]] QString title() const;

    void _send();
    void _newConversation();
    void _retryLast(const AiChatMessage &failed);
    void _leaveForInAppLink();

private:
    static QCoro::Task<> openWhenLoaded(QPointer<AiChatPanel> self, std::optional<QString> prompt);
    void refreshConversation();
    void refreshLive();
    void sendSuggested(const QString &question);

    AiChatPanelServices _services;
    AiChatPanelInputs _inputs;
    AiChatTurnRunner *_turn;
    AiChatSheetHeader *_header;
    AiChatMessageList *_list;
    AiChatSuggestions *_suggestions;
    AiChatInput *_input;
};

} // namespace lectorio
