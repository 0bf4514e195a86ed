#pragma once

// The topics chosen for a passage that is still being picked: ids in the
// order they were chosen, shown in the store's topic order, applied once the
// passage exists.

#include "services/study/bible_study_store.h"
#include "models/study/topic.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

// A set of topic ids that keeps the order of insertion.
using TopicIdSet = QStringList;

class PassagePickerTopics final {
public:
    explicit PassagePickerTopics(BibleStudyStore &store);

    [[nodiscard]] BibleStudyStore *store() const { return _store; }
    // Shared with the topic picker, which edits it in place.
    [[nodiscard]] const std::shared_ptr<TopicIdSet> &ids() const { return _ids; }
    // The store's topics whose id is chosen, in the store's order; stale ids are skipped.
    [[nodiscard]] QList<Topic> selected() const;

private:
    QPointer<BibleStudyStore> _store;
    std::shared_ptr<TopicIdSet> _ids = std::make_shared<TopicIdSet>();
};

// Adds the id when absent, removes it when present.
void toggleTopicId(TopicIdSet &ids, const QString &topicId);

// Assigns every chosen topic to the passage, in the order they were chosen;
// nothing without a passage id or without topics.
QCoro::Task<> applyPickedTopics(QPointer<BibleStudyStore> store, std::optional<QString> passageId,
                                std::shared_ptr<TopicIdSet> topicIds);

} // namespace lectorio
