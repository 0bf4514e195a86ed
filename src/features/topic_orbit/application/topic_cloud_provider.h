#pragma once

// The topic cloud's two providers: the built-in asset decoded once per run,
// and the cloud built from it for a study store's topics, built again (a new
// object) whenever the ordered list of topic ids and names changes.

#include "features/topic_orbit/domain/topic_cloud.h"
#include "utils/memo_cell.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace lectorio {

class BibleStudyStore;
struct Topic;

using TopicCloudJson = std::shared_ptr<const Json>;

inline const QString kTopicCloudAsset = QStringLiteral("assets/topics/topic_cloud.json");

// What ties a cloud to the topic list: the ids and names in list order.
struct TopicCloudNames {
    QList<std::pair<QString, QString>> entries;
    size_t hash = 0; // of id₁, name₁, id₂, name₂, … in order

    [[nodiscard]] static TopicCloudNames of(const QList<Topic> &topics);
    [[nodiscard]] QHash<QString, QString> byId() const;

    // The whole list decides; the hash only answers a difference early.
    friend bool operator==(const TopicCloudNames &a, const TopicCloudNames &b)
    {
        return a.hash == b.hash && a.entries == b.entries;
    }
};

// The asset's text as a JSON object; throws on text that is not one.
[[nodiscard]] TopicCloudJson decodeTopicCloudJson(const QString &text);

// The built-in asset, read and decoded on first use and kept for the run.
[[nodiscard]] MemoCell<TopicCloudJson> &topicCloudJsonProvider();

// The cloud of the store's topics over the built-in asset; one per store, living with it.
[[nodiscard]] MemoCell<TopicCloudPtr> &topicCloudProvider(BibleStudyStore &store);
// The same over another source of the asset (a test's, the benchmark's).
[[nodiscard]] std::unique_ptr<MemoCell<TopicCloudPtr>> makeTopicCloudProvider(BibleStudyStore &store,
                                                                             MemoCell<TopicCloudJson> &json);
// From now on the store's cloud (topicCloudProvider's) is built over another source of the asset.
void useTopicCloudAsset(BibleStudyStore &store, MemoCell<TopicCloudJson> &json);

} // namespace lectorio
