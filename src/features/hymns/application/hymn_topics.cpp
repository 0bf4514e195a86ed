#include "features/hymns/application/hymn_topics.h"

#include "data/default_topics.h"
#include "services/topics/topic_associations_service.h"

namespace lectorio {

QCoro::Task<QList<Topic>> builtInTopicsOfHymn(QString hymnId)
{
    TopicAssociationsService &associations = TopicAssociationsService::instance();
    QCoro::Task<> loading = associations.ensureLoaded();
    co_await std::move(loading);
    QList<Topic> topics;
    const QStringList ids = associations.hymnTopicIds ? associations.hymnTopicIds->value(hymnId) : QStringList();
    for (const QString &id : ids)
        for (const Topic &topic : defaultTopics())
            if (topic.id == id) {
                topics << topic;
                break;
            }
    co_return topics;
}

} // namespace lectorio
