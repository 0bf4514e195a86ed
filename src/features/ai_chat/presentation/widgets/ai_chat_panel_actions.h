#pragma once

// What the assistant panel does with a finished reply: the answers to a
// reference proposal, a follow-up and a feature proposal, and the journal
// ingest started from the chat. One action per message at a time: taps on
// a message whose action is still running are ignored.

#include "features/ai_chat/application/ai_chat_message.h"
#include "features/study/application/ai_chat_proposal_executor.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class AiChatConversationsStore;
class AppServices;
class JournalStore;
class Router;

// While set, the connection overlay covers the message area.
struct AiChatConnecting {
    QString fromLabel;
    QString passageId;
    QString toLabel;
};

// The steps the actions reach outside the panel; tests put in their own.
struct AiChatActionSteps {
    std::function<QCoro::Task<AiChatProposalResult>(AiChatProposal)> executeProposal;
    // The saved topic's id; none when the user left the scan.
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget>, QString definition, QString name)> scanTopic;
    // The new journal entry's id, its ingest started.
    std::function<QCoro::Task<QString>(QPointer<QWidget>, QString link, std::optional<QString> title)> startJournalEntry;
    // Opens the weight analysis of the proposal's two passages over the panel.
    std::function<void(QPointer<QWidget>, AiChatProposal)> analyzeProposal;
};

// The program's own steps over its stores.
[[nodiscard]] AiChatActionSteps programAiChatActionSteps(AppServices &app, QPointer<Router> router);

// The panel's side of the actions.
struct AiChatPanelHooks {
    // Puts the text into the input and sends it (nothing while a turn runs).
    std::function<void(const QString &text)> send;
    std::function<void(std::optional<AiChatConnecting>)> setConnecting;
    // Closes the panel's host before an in-app link.
    std::function<void()> leave;
    std::function<void()> jumpToBottom;
};

class AiChatPanelActions final : public QObject {
    Q_OBJECT
public:
    static inline const QString kDiscussPrompt = QStringLiteral("Tell me more about how those passages connect.");
    static inline const QString kLinkFailed = QStringLiteral("Couldn't create that connection. Please try again.");
    static inline const QString kUnreadableReferences = QStringLiteral("Couldn't read those references to analyze.");
    static inline const QString kIngestStarted =
        QStringLiteral("On it \u2014 I\u2019m summarizing that sermon into your Journal now. I\u2019ll post a line here "
                       "when the notes are ready.");

    AiChatPanelActions(QPointer<AiChatConversationsStore> store, QPointer<Router> router,
                       QPointer<JournalStore> journal, AiChatActionSteps steps, AiChatPanelHooks hooks, QWidget *panel);

    void onProposalAction(const AiChatMessage &message, const QString &action);
    void onFollowupAction(const AiChatMessage &message, const QString &action);
    void onFeatureProposalAction(const AiChatMessage &message, const QString &action);
    // From the video chip, an accepted sermon or a journal-ingest proposal.
    void startChatJournalIngest(const QString &link, std::optional<QString> title);

    [[nodiscard]] bool isInFlight(const AiChatMessage &message) const { return _inFlight.contains(message.serial); }

    // "/diagram/<id>?mode=reference&animate=1".
    [[nodiscard]] static QString connectionMapLocation(const QString &passageId);
    // "“Grace” is saved under Your Topics — opening it now. …"
    [[nodiscard]] static QString topicSavedMessage(const QString &name);

private:
    static QCoro::Task<> runProposalAction(QPointer<AiChatPanelActions> self, AiChatMessage message, QString action);
    static QCoro::Task<> executeProposal(QPointer<AiChatPanelActions> self, AiChatProposal proposal,
                                         std::optional<QString> conversationId);
    static QCoro::Task<> runFeatureAction(QPointer<AiChatPanelActions> self, AiChatMessage message, QString action);
    static QCoro::Task<> runJournalIngest(QPointer<AiChatPanelActions> self, QString link,
                                          std::optional<QString> title);
    // Adds the message to the running set; false when it is already there.
    bool begin(const AiChatMessage &message);
    void end(quint64 serial) { _inFlight.remove(serial); }
    void navigateToConnection(const QString &passageId);
    // Takes the router first: leaving may close what holds the panel.
    // Leaves the panel and opens the location over its tab's root.
    void leaveAndOpenIn(const QString &tabRoot, const QString &location);
    void appendTo(const std::optional<QString> &conversationId, AiChatMessage message);
    [[nodiscard]] std::optional<QString> currentConversationId() const;

    QPointer<AiChatConversationsStore> _store;
    QPointer<Router> _router;
    QPointer<JournalStore> _journal;
    AiChatActionSteps _steps;
    AiChatPanelHooks _hooks;
    QPointer<QWidget> _panel;
    QSet<quint64> _inFlight;
};

} // namespace lectorio
