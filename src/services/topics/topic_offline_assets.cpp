/*
 * Reads the topic JSON shipped with the application and remembers each outcome for the life of the
 * process. A request looks in the cache, then joins a load already running, and only then starts
 * one. The file is read on the calling thread and decoded on a pool thread. Missing or unreadable
 * assets come back as none.
 */
#include "services/topics/topic_offline_assets.h"

#include "config/app_paths.h"
#include "utils/async.h"

#include <QFile>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <memory>

namespace lectorio {
namespace {

using OptionalJson = std::optional<Json>;

// Finished results and running loads are kept apart: a load stores its result and then removes its
// own task entry.
struct TopicAssetCache {
    TopicAssetReader reader;
    // The outer optional tells whether the file was tried, the inner one whether it held a
    // readable object. A failed read is therefore remembered and not repeated.
    std::optional<OptionalJson> counts;
    std::shared_ptr<SharedTask<OptionalJson>> countsLoad;
    QHash<QString, OptionalJson> details;
    QHash<QString, std::shared_ptr<SharedTask<OptionalJson>>> detailLoads;
};

TopicAssetCache &topicAssetCache()
{
    static TopicAssetCache cache;
    return cache;
}

std::optional<QByteArray> readBuiltInTopicAsset(const QString &relativePath)
{
    QFile file(assetPath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QByteArray> readTopicAsset(const QString &relativePath)
{
    const TopicAssetReader &reader = topicAssetCache().reader;
    return reader ? reader(relativePath) : readBuiltInTopicAsset(relativePath);
}

// Runs on a pool thread, so it turns a parse error into none there instead of letting it travel
// through the future.
OptionalJson decodeTopicAssetOrNone(QByteArray bytes)
{
    try {
        return decodeTopicAsset(bytes);
    } catch (const std::exception &error) {
        qWarning("Topic asset unreadable: %s", error.what());
        return std::nullopt;
    }
}

QCoro::Task<OptionalJson> readAndDecodeTopicAsset(QString relativePath)
{
    std::optional<QByteArray> bytes = readTopicAsset(relativePath);
    if (!bytes)
        co_return std::nullopt;
    auto decoding = QtConcurrent::run(decodeTopicAssetOrNone, std::move(*bytes));
    co_return co_await decoding;
}

QCoro::Task<OptionalJson> loadCountsOnce()
{
    QCoro::Task<OptionalJson> read = readAndDecodeTopicAsset(QStringLiteral("topics/counts.json"));
    OptionalJson decoded = co_await std::move(read);
    TopicAssetCache &cache = topicAssetCache();
    // Sets the outer optional even when decoded is none, which marks the file as tried.
    cache.counts = decoded;
    cache.countsLoad.reset();
    co_return decoded;
}

QCoro::Task<OptionalJson> loadDetailOnce(QString topicId)
{
    QCoro::Task<OptionalJson> read =
        readAndDecodeTopicAsset(QStringLiteral("topics/detail/") + topicId + QStringLiteral(".json"));
    OptionalJson decoded = co_await std::move(read);
    TopicAssetCache &cache = topicAssetCache();
    cache.details.insert(topicId, decoded);
    cache.detailLoads.remove(topicId);
    co_return decoded;
}

} // namespace

// Groups of lower-case letters and digits joined by single hyphens: "psalm-23" matches, while
// "Psalm", "a--b" and "a/b" do not. The id becomes part of a file name, so it is tested before a
// path is built.
bool isTopicAssetId(const QString &topicId)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    return pattern.match(topicId).hasMatch();
}

Json decodeTopicAsset(const QByteArray &bytes) { return json::parseObject(bytes); }

QCoro::Task<std::optional<Json>> offlineTopicCounts()
{
    TopicAssetCache &cache = topicAssetCache();
    if (cache.counts)
        co_return *cache.counts;
    if (!cache.countsLoad)
        cache.countsLoad = std::make_shared<SharedTask<OptionalJson>>(loadCountsOnce());
    // Holds the task while waiting, since loadCountsOnce drops the cache's own reference when it
    // ends.
    const std::shared_ptr<SharedTask<OptionalJson>> load = cache.countsLoad;
    QCoro::Task<OptionalJson> waiting = load->get();
    co_return co_await std::move(waiting);
}

QCoro::Task<std::optional<Json>> offlineTopicDetail(QString topicId)
{
    TopicAssetCache &cache = topicAssetCache();
    if (const auto cached = cache.details.constFind(topicId); cached != cache.details.cend())
        co_return *cached;
    if (!isTopicAssetId(topicId)) {
        qWarning("Topic asset: %s is not a topic id", qPrintable(topicId));
        // Remembering the refusal means a repeated request returns from the cache without another
        // warning.
        cache.details.insert(topicId, std::nullopt);
        co_return std::nullopt;
    }
    std::shared_ptr<SharedTask<OptionalJson>> load = cache.detailLoads.value(topicId);
    if (!load) {
        load = std::make_shared<SharedTask<OptionalJson>>(loadDetailOnce(topicId));
        // A read that finished at once has already stored its result.
        if (!load->isSettled())
            cache.detailLoads.insert(topicId, load);
    }
    QCoro::Task<OptionalJson> waiting = load->get();
    co_return co_await std::move(waiting);
}

// Fractions are cut towards zero, so 3.7 becomes 3. Entries that are not numbers are skipped, and
// a value that is not an object gives an empty map.
QHash<QString, int> offlineIntMap(const Json &value)
{
    QHash<QString, int> map;
    if (!value.is_object())
        return map;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it->is_number_integer())
            map.insert(QString::fromStdString(it.key()), int(it->get<qint64>()));
        else if (it->is_number())
            map.insert(QString::fromStdString(it.key()), int(it->get<double>()));
    }
    return map;
}

QHash<QString, QStringList> offlineStrListMap(const Json &value)
{
    QHash<QString, QStringList> map;
    if (!value.is_object())
        return map;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!it->is_array())
            continue;
        QStringList ids;
        // Elements that are not strings are kept as their JSON text, so [7, "a"] becomes "7" and
        // "a".
        for (const Json &element : *it)
            ids.append(element.is_string() ? json::toQString(element) : QString::fromStdString(element.dump()));
        map.insert(QString::fromStdString(it.key()), ids);
    }
    return map;
}

void setTopicAssetReaderForTesting(TopicAssetReader reader)
{
    TopicAssetCache &cache = topicAssetCache();
    // Replaces the whole cache, so results from the previous reader are not served. A null reader
    // brings back the built-in files.
    cache = TopicAssetCache{};
    cache.reader = std::move(reader);
}

} // namespace lectorio
