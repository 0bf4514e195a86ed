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

// "/letters/<id>".
[[nodiscard]] QString topicLetterLocation(const QString &letterId);
// "/now-playing?play=<id>".
[[nodiscard]] QString topicHymnPlayLocation(const QString &hymnId);
// "/insights/<book>?topic=<id>".
[[nodiscard]] QString topicBookInsightsLocation(const QString &bookId, const QString &topicId);
// "/diagram/<id>?mode=topic-weight".
[[nodiscard]] QString topicStudyLocation(const QString &passageId);
// "/bible?book=…&chapter=…&verse=…&flash=…", a fresh flash each call.
[[nodiscard]] QString topicVerseLocation(const QString &bookId, int chapter, int verse);

} // namespace lectorio
