#pragma once

// The fixed notices a failed assistant turn shows, chosen from the failure's
// text, and whether the error card offers a retry.

#include <QString>

#include <exception>
#include <optional>

namespace lectorio {

struct AiChatErrorNotice final {
    QString text;
    bool canRetry = true;

    friend bool operator==(const AiChatErrorNotice &, const AiChatErrorNotice &) = default;
};

[[nodiscard]] QString aiChatAccountRequiredNotice();
[[nodiscard]] QString aiChatSessionExpiredNotice();

// The one reason the assistant's server was not had (no server, not
// offered, not reached, refused by the proxy); none for another failure.
[[nodiscard]] std::optional<QString> aiChatUnreachedNotice(const std::exception_ptr &error);
// Whether the text is such a notice.
[[nodiscard]] bool isAiChatUnreachedNotice(const QString &text);

[[nodiscard]] AiChatErrorNotice aiChatErrorNotice(const QString &errorText);
[[nodiscard]] AiChatErrorNotice aiChatErrorNotice(const std::exception_ptr &error);
// False for the session and account notices, blanks around them ignored.
[[nodiscard]] bool aiChatErrorCanRetry(const QString &text);

} // namespace lectorio
