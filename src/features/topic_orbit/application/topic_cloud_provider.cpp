/*
 * Joins the decoded asset with a store's topic names to make its cloud. One cell holds the asset's
 * JSON for the whole run; a second, owned by the store, awaits that JSON and builds the cloud. The
 * second cell is found again by its object name among the store's direct children, so both
 * functions that attach one must use kProviderName.
 */
#include "features/topic_orbit/application/topic_cloud_provider.h"

#include "services/study/bible_study_store.h"
#include "services/asset_packs/asset_pack_service.h"
#include "utils/json.h"

#include <QHashFunctions>
#include <QPointer>

namespace lectorio {

namespace {

const QString kProviderName = QStringLiteral("topicCloudProvider");

QCoro::Task<TopicCloudJson> loadBuiltInTopicCloud() { co_return decodeTopicCloudJson(AssetPacks::loadBuiltIn(kTopicCloudAsset)); }

// Both parameters are taken by value because the coroutine may outlive its caller's locals. The
// pointer is tested before use, as the cell can be destroyed before the body runs.
QCoro::Task<TopicCloudPtr> buildTopicCloud(QPointer<MemoCell<TopicCloudJson>> json, TopicCloudNames names)
{
    if (!json)
        throw std::runtime_error("topic cloud: the asset's source is gone");
    const TopicCloudJson asset = co_await json->get();
    co_return TopicCloud::fromJson(*asset, names.byId());
}

} // namespace

TopicCloudNames TopicCloudNames::of(const QList<Topic> &topics)
{
    TopicCloudNames names;
    names.entries.reserve(topics.size());
    for (const Topic &topic : topics) {
        names.entries.append({topic.id, topic.name});
        // Feeding the running hash into each step makes the order count, as it does in the
        // entries.
        names.hash = qHashMulti(names.hash, topic.id, topic.name);
    }
    return names;
}

QHash<QString, QString> TopicCloudNames::byId() const
{
    QHash<QString, QString> map;
    map.reserve(entries.size());
    for (const auto &[id, name] : entries)
        map.insert(id, name);
    return map;
}

TopicCloudJson decodeTopicCloudJson(const QString &text)
{
    auto decoded = std::make_shared<Json>(json::parse(text));
    if (!decoded->is_object())
        throw JsonError(QStringLiteral("topic cloud: the asset is not a JSON object"));
    return decoded;
}

MemoCell<TopicCloudJson> &topicCloudJsonProvider()
{
    // Allocated with new and held by a static pointer, so the cell is not destroyed during static
    // teardown.
    static auto *cell = new MemoCell<TopicCloudJson>(&loadBuiltInTopicCloud);
    return *cell;
}

std::unique_ptr<MemoCell<TopicCloudPtr>> makeTopicCloudProvider(BibleStudyStore &store, MemoCell<TopicCloudJson> &json)
{
    // The lambdas below outlive this call, so they hold guarded pointers; once the store is gone
    // they work with an empty name list.
    QPointer<BibleStudyStore> source(&store);
    QPointer<MemoCell<TopicCloudJson>> asset(&json);
    auto cell = std::make_unique<MemoCell<TopicCloudPtr>>([source, asset] {
        return buildTopicCloud(asset, source ? TopicCloudNames::of(source->topics()) : TopicCloudNames{});
    });
    // The asset is read once and never changes: only the topic list is watched.
    cell->watchSelected(&store, &BibleStudyStore::changed, [source] {
        return source ? TopicCloudNames::of(source->topics()) : TopicCloudNames{};
    });
    return cell;
}

void useTopicCloudAsset(BibleStudyStore &store, MemoCell<TopicCloudJson> &json)
{
    // The old cell goes first, so that a lookup by name finds the new one. References obtained
    // earlier from topicCloudProvider end here and must be fetched again. With no cell yet, this
    // deletes null, which does nothing.
    delete store.findChild<MemoCellSignals *>(kProviderName, Qt::FindDirectChildrenOnly);
    MemoCell<TopicCloudPtr> *cell = makeTopicCloudProvider(store, json).release();
    cell->setObjectName(kProviderName);
    cell->setParent(&store);
}

MemoCell<TopicCloudPtr> &topicCloudProvider(BibleStudyStore &store)
{
    // The search goes through the non-template base, since a class template cannot carry Q_OBJECT.
    // The downcast holds only while no other kind of cell under this store gets the name.
    if (auto *found = store.findChild<MemoCellSignals *>(kProviderName, Qt::FindDirectChildrenOnly))
        return *static_cast<MemoCell<TopicCloudPtr> *>(found);
    MemoCell<TopicCloudPtr> *cell = makeTopicCloudProvider(store, topicCloudJsonProvider()).release();
    cell->setObjectName(kProviderName);
    // The store becomes the owner, taking over from the released unique_ptr.
    cell->setParent(&store);
    return *cell;
}

} // namespace lectorio
