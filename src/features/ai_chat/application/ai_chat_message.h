#pragma once

// One entry of an assistant chat: the user's question, the assistant's answer
// with its cards, or an error notice.

#include "features/ai_chat/application/ai_chat_confession_cite.h"
#include "features/ai_chat/application/ai_chat_feature_proposal.h"
#include "models/ai_chat/ai_chat_proposal.h"
#include "features/ai_chat/application/ai_chat_resource.h"
#include "features/ai_chat/application/assistant_positions.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct AiChatResult;

enum class AiChatRole { user, assistant, error };

// "user", "assistant", "error".
[[nodiscard]] QString aiChatRoleName(AiChatRole role);
// "AiChatRole.user" and the like.
[[nodiscard]] QString aiChatRoleText(AiChatRole role);

struct AiChatMessage final {
    AiChatRole role = AiChatRole::assistant;
    QString content;
    QDateTime createdAt;
    std::optional<AiChatProposal> proposal;
    bool proposalResolved = false;
    std::optional<AiChatFeatureProposal> featureProposal;
    bool featureProposalResolved = false;
    std::optional<AiChatFollowup> followup;
    bool followupResolved = false;
    QList<AiChatResource> resources;
    QList<AiChatConfessionCite> confessions;
    std::optional<AssistantPositions> positions;
    // Identity in memory: every made or read message gets its own; a copy of
    // the value keeps it. Never stored.
    quint64 serial = 0;

    [[nodiscard]] static AiChatMessage user(const QString &content);
    [[nodiscard]] static AiChatMessage assistant(const QString &content,
                                                 std::optional<AiChatProposal> proposal = std::nullopt,
                                                 std::optional<AiChatFeatureProposal> featureProposal = std::nullopt,
                                                 std::optional<AiChatFollowup> followup = std::nullopt,
                                                 QList<AiChatResource> resources = {},
                                                 QList<AiChatConfessionCite> confessions = {},
                                                 std::optional<AssistantPositions> positions = std::nullopt);
    [[nodiscard]] static AiChatMessage error(const QString &content);

    // Lenient where the stored form leaves a key out or holds an unknown role;
    // throws JsonError for a value of the wrong type where text or a card
    // belongs, so a caller can skip the message.
    [[nodiscard]] static AiChatMessage fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    // {"role": "assistant" or "user", "content"}.
    [[nodiscard]] Json toWireFormat() const;

    // A new message (a new identity) with the given answered flags replaced.
    [[nodiscard]] AiChatMessage _resolved(std::optional<bool> proposal, std::optional<bool> featureProposal,
                                          std::optional<bool> followup) const;
    [[nodiscard]] AiChatMessage resolveProposal() const { return _resolved(true, std::nullopt, std::nullopt); }
    [[nodiscard]] AiChatMessage resolveFeatureProposal() const { return _resolved(std::nullopt, true, std::nullopt); }
    [[nodiscard]] AiChatMessage resolveFollowup() const { return _resolved(std::nullopt, std::nullopt, true); }

    [[nodiscard]] bool isSame(const AiChatMessage &other) const { return serial == other.serial; }
};

// The assistant message of a finished reply (never with a follow-up).
[[nodiscard]] AiChatMessage toAssistantMessage(const AiChatResult &result);

struct AiChatMessagesRead {
    QList<AiChatMessage> messages;
    int skipped = 0;
};
// Each stored message read on its own: entries that are no objects or
// cannot be read are skipped and counted.
[[nodiscard]] AiChatMessagesRead readAiChatMessages(const QList<Json> &stored);
[[nodiscard]] QList<Json> aiChatMessagesJson(const QList<AiChatMessage> &messages);

} // namespace lectorio
