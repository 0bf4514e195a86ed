#pragma once

// Locations of the topic screens, the id encoded as the router encodes a
// path parameter and a query (a built id may hold any character once synced).

#include <QString>

#include <optional>

namespace lectorio {

// "/topics/<id>".
[[nodiscard]] QString topicDetailLocation(const QString &topicId);
// "/topics/quiz", or "/topics/quiz?topic=<id>".
[[nodiscard]] QString topicQuizLocation(const std::optional<QString> &topicId = std::nullopt);

} // namespace lectorio
