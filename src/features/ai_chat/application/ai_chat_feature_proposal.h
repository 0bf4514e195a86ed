#pragma once

// The "[[PROPOSAL]]" block of an assistant reply as a feature proposal:
// summarise a sermon video into the journal, or create and scan a topic.

#include "models/ai_chat/directive_blocks.h"
#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

enum class AiChatFeatureProposalKind { journalIngest, topicScan };

// "journal_ingest", "topic_scan".
[[nodiscard]] QString aiChatFeatureProposalKindName(AiChatFeatureProposalKind kind);
[[nodiscard]] std::optional<AiChatFeatureProposalKind> aiChatFeatureProposalKindFrom(const QString &name);

struct AiChatFeatureProposal final {
    AiChatFeatureProposalKind kind = AiChatFeatureProposalKind::journalIngest;
    // Journal ingest: the video link (up to 300 UTF-16 units) and the entry title (90).
    QString url;
    QString title;
    // Topic scan: the topic's name (3 to 60) and definition (320).
    QString name;
    QString definition;
    // Both: why the assistant proposes it (220).
    QString reason;

    // A stored proposal, validated again: none for an unknown kind or a
    // payload that no longer passes. Throws JsonError for a non-text value.
    [[nodiscard]] static std::optional<AiChatFeatureProposal> fromJson(const Json &json);
    // "kind" always, then each non-empty field.
    [[nodiscard]] Json toJson() const;

    // The reply without the first proposal block of a known kind, and that
    // block's validated proposal. Blocks of no known kind stay in the text.
    // Throws JsonError for a "kind" (or a field of a known kind) that is not
    // a text: the reply cannot be read.
    [[nodiscard]] static DirectiveExtraction<std::optional<AiChatFeatureProposal>> extract(const QString &text);

    // A preview of the proposal in a reply still arriving, read from the
    // tail after the last "[[PROPOSAL]]" even when its JSON is cut off; not
    // validated. Never throws.
    [[nodiscard]] static std::optional<AiChatFeatureProposal> partial(const QString &text);

    [[nodiscard]] static std::optional<AiChatFeatureProposal> _validated(AiChatFeatureProposalKind kind,
                                                                         const Json &payload);

    friend bool operator==(const AiChatFeatureProposal &, const AiChatFeatureProposal &) = default;
};

} // namespace lectorio
