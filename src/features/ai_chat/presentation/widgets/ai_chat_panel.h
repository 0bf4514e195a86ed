#pragma once

// The study assistant's chat surface, shown by the bottom sheet and the
// docked desktop panel: the current conversation of the store, the running
// turn's live row, the local matches under the input, and the input.

#include "features/ai_chat/application/assistant_search.h"
#include "features/ai_chat/application/screen_chat_context.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel_actions.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AiChatConnectionAnimation;
class AiChatConversationsStore;
class AiChatInput;
class AiChatMessageList;
class AiChatPanelFooter;
class AiChatSheetHeader;
class AiChatSuggestions;
class AiChatTurnRunner;
class AppServices;
class JournalStore;
class Router;
struct AiChatMessage;

// What the panel reaches: the conversations, the local search's stores,
// the verse chips' actions and the router that suggestions navigate with.
struct AiChatPanelServices {
    QPointer<AiChatConversationsStore> store;
    AssistantSearchContext search;
    VerseActionsServices verseActions;
    QPointer<Router> router;
    QPointer<JournalStore> journal;
    // The analyses the insight chips launch.
    AppServices *app = nullptr;
    AiChatActionSteps steps;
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
    [[nodiscard]] AiChatPanelFooter *footer() const { return _footer; }
    [[nodiscard]] AiChatSuggestions *suggestions() const { return _suggestions; }
    [[nodiscard]] AiChatTurnRunner &turn() const { return *_turn; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] AiChatPanelActions &actions() const { return *_actions; }
    // Shown over the message list while a new link is announced.
    [[nodiscard]] AiChatConnectionAnimation *connectionOverlay() const { return _overlay; }
    [[nodiscard]] const std::optional<AiChatConnecting> &connecting() const { return _connecting; }

    void _send();
    void _newConversation();
    void _retryLast(const AiChatMessage &failed);
    void _leaveForInAppLink();
    void _setConnecting(std::optional<AiChatConnecting> connecting);
    void _onConnectionDone() { _setConnecting(std::nullopt); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Opened, docked or as a sheet, the question field takes the keys.
    void showEvent(QShowEvent *event) override;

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
    AiChatPanelFooter *_footer;
    AiChatInput *_input;
    AiChatPanelActions *_actions;
    std::optional<AiChatConnecting> _connecting;
    AiChatConnectionAnimation *_overlay = nullptr;
};

} // namespace lectorio
