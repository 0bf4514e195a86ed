#pragma once

// The "[[PROPOSAL]]" block of an assistant reply as a reference proposal:
// link two passages with a typed reference, optionally with a note and
// topic tags. Also the follow-up the panel makes once one was applied.

#include "models/ai_chat/directive_blocks.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct AiChatProposal final {
    static constexpr int kMaxTopics = 4;
    // The most verses a proposed reference may cover.
    static constexpr int kMaxVerseSpan = 6;

    // Both references canonicalised: "Jude 3" is "Jude 1:3".
    QString from;
    QString to;
    // A ReferenceType name; "related" when the payload has none.
    QString referenceType = QStringLiteral("related");
    QString reason;
    QString noteTitle;
    QString noteContent;
    QStringList topics;

    // Payloads and stored messages alike. Throws JsonError for a key that
    // holds something other than a text ("topics" excepted).
    [[nodiscard]] static AiChatProposal fromJson(const Json &json);
    // "from", "to", "reference_type", "reason", "note_title", "note_content", "topics".
    [[nodiscard]] Json toJson() const;

    // The reply without its first proposal block, and the proposal when both
    // references cover one to six verses of one chapter; never throws.
    [[nodiscard]] static DirectiveExtraction<std::optional<AiChatProposal>> extract(const QString &text);

    // A one-chapter book's "Jude 3" or "Jude 3-5" gains its chapter "1:";
    // anything else comes back trimmed.
    [[nodiscard]] static QString _canonicalRef(const QString &ref);
    // How many verses the reference covers; 999 for a whole chapter, a range
    // across chapters or no reference at all.
    [[nodiscard]] static int _verseSpan(const QString &ref);
    // "16-18" is 3, "16" is 1, "18-16" is 1; 999 without digits.
    [[nodiscard]] static int _spanOf(const QString &part);

    friend bool operator==(const AiChatProposal &, const AiChatProposal &) = default;
};

// Offered after a reference proposal was applied: the next steps on the new
// connection. Never sent by the backend.
struct AiChatFollowup final {
    // The first passage of the applied proposal.
    QString passageId;
    QString fromRef;
    QString toRef;

    // Each key an optional text, untrimmed; throws JsonError for another type.
    [[nodiscard]] static AiChatFollowup fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const AiChatFollowup &, const AiChatFollowup &) = default;
};

// The proposal block's pattern, shared by both proposal readers.
[[nodiscard]] const QRegularExpression &proposalBlockPattern();

} // namespace lectorio
