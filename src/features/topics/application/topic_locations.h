#pragma once

// Locations of the topic screens, with the topic id encoded.

#include <QString>

#include <optional>

namespace lectorio {

// "/topics/<id>".
[[nodiscard]] QString topicDetailLocation(const QString &topicId);
// "/topics/quiz", or "/topics/quiz?topic=<id>".
[[nodiscard]] QString topicQuizLocation(const std::optional<QString> &topicId = std::nullopt);

} // namespace lectorio
