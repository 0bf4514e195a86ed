#pragma once

// The "[[CONFESSIONS]]" block of an assistant reply: sections of confession
// documents the reply relies on, each a chip that opens the reader there.

#include "models/ai_chat/directive_blocks.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct AiChatConfessionCite final {
    static constexpr int kMaxPerReply = 6;

    // Lower case; from a reply it matches isConfessionDocumentId.
    QString documentId;
    QString sectionId;
    QString label;

    // The stored form ("documentId", "sectionId", "label"), each an optional
    // text, trimmed. Throws JsonError for a value that is not a text.
    [[nodiscard]] static AiChatConfessionCite fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    // "/confessions/<documentId>?section=<sectionId encoded>"; none when the
    // document id is not a safe id (a stored or synced citation is not
    // checked on reading), and views drop such a chip.
    [[nodiscard]] std::optional<QString> appRoute() const;

    // The reply without its first confessions block, and up to six distinct
    // valid citations of it (none for an unreadable payload); never throws.
    [[nodiscard]] static DirectiveExtraction<QList<AiChatConfessionCite>> extract(const QString &text);

    friend bool operator==(const AiChatConfessionCite &, const AiChatConfessionCite &) = default;
};

// "^[a-z0-9][a-z0-9._-]{1,63}$".
[[nodiscard]] bool isConfessionDocumentId(const QString &id);

} // namespace lectorio
