#include "features/topics/application/topic_search_index.h"

namespace lectorio {

namespace {

// The name and description, lower-cased, as a search sees them.
QString topicSearchText(const Topic &topic)
{
    return (topic.name + QLatin1Char(' ') + topic.description.value_or(QString())).toLower();
}

} // namespace

QList<Topic> TopicSearchIndex::matching(const QList<Topic> &topics, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return topics;
    // A list the store has not changed since shares its data with the one indexed.
    if (!_indexed.isSharedWith(topics)) {
        _indexed = topics;
        _texts.clear();
        _texts.reserve(topics.size());
        for (const Topic &topic : topics)
            _texts.append(topicSearchText(topic));
    }
    QList<Topic> kept;
    for (qsizetype i = 0; i < topics.size(); ++i)
        if (_texts[i].contains(needle))
            kept.append(topics[i]);
    return kept;
}

} // namespace lectorio
