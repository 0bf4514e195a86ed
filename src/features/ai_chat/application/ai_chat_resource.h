#pragma once

// Further reading an assistant reply lists in its "[[RESOURCES]]" block:
// secure links to a few trusted sites of historical theological texts.

#include "models/ai_chat/directive_blocks.h"
#include "utils/json.h"

#include <QList>
#include <QString>

namespace lectorio {

struct AiChatResource final {
    static constexpr int kMaxPerReply = 4;

    QString label;
    // An "https" address on an allowed site (when it came from a reply).
    QString url;

    // The stored form: both keys optional texts, trimmed, no host check.
    // Throws JsonError for a value that is not a text.
    [[nodiscard]] static AiChatResource fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    // The reply without its first resources block, and the block's valid
    // links (none for an unreadable payload); never throws.
    [[nodiscard]] static DirectiveExtraction<QList<AiChatResource>> extract(const QString &text);

    // "https" on ccel.org, gutenberg.org or archive.org, or a subdomain.
    [[nodiscard]] static bool _hostAllowed(const QString &url);

    friend bool operator==(const AiChatResource &, const AiChatResource &) = default;
};

} // namespace lectorio
