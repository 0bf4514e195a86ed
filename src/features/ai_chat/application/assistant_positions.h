#pragma once

// The "[[POSITIONS]]" block of an assistant reply: the positions held on a
// disputed question, each with how widely it is held and some proponents.

#include "models/ai_chat/directive_blocks.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

enum class AssistantPositionPrevalence { dominant, common, minority, contested };

// The value's name ("dominant", …), its JSON form.
[[nodiscard]] QString assistantPositionPrevalenceName(AssistantPositionPrevalence prevalence);
// Trimmed and lower-cased "dominant", "common" or "minority"; anything else,
// none included, is contested.
[[nodiscard]] AssistantPositionPrevalence assistantPositionPrevalenceFrom(const std::optional<QString> &text);

struct AssistantPosition final {
    static constexpr int kMaxProponents = 5;

    QString label;
    QString summary;
    AssistantPositionPrevalence prevalence = AssistantPositionPrevalence::contested;
    // None empty.
    QStringList proponents;

    // Throws JsonError for a "label", "summary" or "prevalence" that is not a text.
    [[nodiscard]] static AssistantPosition fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const AssistantPosition &, const AssistantPosition &) = default;
};

struct AssistantPositions final {
    static constexpr int kMinPerReply = 2;
    static constexpr int kMaxPerReply = 4;

    QString question;
    // From a reply: two to four, each with a label. The stored form is read
    // as it is.
    QList<AssistantPosition> positions;

    [[nodiscard]] static AssistantPositions fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    // The reply without its first positions block, and its positions when
    // at least two have a label; never throws.
    [[nodiscard]] static DirectiveExtraction<std::optional<AssistantPositions>> extract(const QString &text);

    friend bool operator==(const AssistantPositions &, const AssistantPositions &) = default;
};

} // namespace lectorio
