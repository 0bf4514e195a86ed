/*
 * Keeps the topics chosen during picking as a list of ids and hands them to the store once the
 * passage exists.
 */
#include "services/study/passage_picker_topics.h"

#include "services/study/bible_study_store.h"

namespace lectorio {

PassagePickerTopics::PassagePickerTopics(BibleStudyStore &store) : _store(&store) {}

QList<Topic> PassagePickerTopics::selected() const
{
    QList<Topic> chosen;
    if (!_store)
        return chosen;
    for (const Topic &topic : _store->topics())
        if (_ids->contains(topic.id))
            chosen.append(topic);
    return chosen;
}

void toggleTopicId(TopicIdSet &ids, const QString &topicId)
{
    // removeAll returns how many it removed; zero means the id was absent.
    if (ids.removeAll(topicId) == 0)
        ids.append(topicId);
}

QCoro::Task<> applyPickedTopics(QPointer<BibleStudyStore> store, std::optional<QString> passageId,
                                std::shared_ptr<TopicIdSet> topicIds)
{
    if (!passageId || !topicIds)
        co_return;
    // A copy, because the shared list can be edited while an assignment is awaited.
    const TopicIdSet chosen = *topicIds;
    for (const QString &topicId : chosen) {
        // The store can be destroyed during the previous await, so it is tested before each
        // assignment.
        if (!store)
            co_return;
        co_await store->assignTopicToPassage(*passageId, topicId);
    }
}

} // namespace lectorio
