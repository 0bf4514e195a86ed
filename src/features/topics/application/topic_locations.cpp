#include "features/topics/application/topic_locations.h"

#include "utils/uri_encoding.h"

namespace lectorio {

QString topicDetailLocation(const QString &topicId) { return QStringLiteral("/topics/") + encodeUriComponent(topicId); }

QString topicQuizLocation(const std::optional<QString> &topicId)
{
    if (!topicId)
        return QStringLiteral("/topics/quiz");
    return QStringLiteral("/topics/quiz?") + encodeQuery({{QStringLiteral("topic"), *topicId}});
}

} // namespace lectorio
