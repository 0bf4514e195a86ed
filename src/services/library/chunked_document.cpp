/*
 * Fetches a chunk list, then downloads its chunks in order and folds each into one JSON document
 * with the merge function the caller supplies. The chunks are awaited one at a time, so list order
 * decides which values are merged first. Progress is a share of the chunk count, not of bytes.
 */
#include "services/library/chunked_document.h"

#include "services/downloads/download_caps.h"
#include "services/library/letter_collection_json.h"
#include "utils/state_error.h"

#include <QStringList>

namespace lectorio {
namespace {

void reportChunkShare(const std::function<void(double)> &onProgress, std::size_t index, std::size_t count)
{
    // count is at least 1, because chunkUrls refuses an empty list.
    if (onProgress)
        onProgress(double(index) / double(count));
}

// Not a coroutine, so that the lambda's copies are its own.
std::function<void()> chunkArrivals(const std::function<void(double)> &onProgress, std::size_t index,
                                    std::size_t count)
{
    // The share stays fixed while a chunk downloads: index 1 of 4 reports 0.25 on each call.
    return [onProgress, index, count] { reportChunkShare(onProgress, index, count); };
}

QStringList chunkUrls(const Json &list)
{
    const auto chunks = list.find("chunks");
    if (chunks == list.end() || !chunks->is_array() || chunks->empty())
        throw StateError(QStringLiteral("Invalid chunk manifest: missing chunks list"));
    QStringList urls;
    for (std::size_t i = 0; i < chunks->size(); ++i) {
        const Json &chunk = (*chunks)[i];
        if (!chunk.is_object())
            throw StateError(QStringLiteral("Invalid chunk entry at index %1").arg(i));
        const Json *chunkUrl = json::optional(chunk, "url", json::Type::String);
        if (!chunkUrl || chunkUrl->get<std::string>().empty())
            throw StateError(QStringLiteral("Invalid chunk entry at index %1: missing url").arg(i));
        urls.push_back(json::toQString(*chunkUrl));
    }
    return urls;
}

} // namespace

bool isChunkListUrl(const QString &url) { return url.endsWith(QLatin1String(".chunks.json"), Qt::CaseInsensitive); }

QCoro::Task<Json> mergeChunkedDocument(QString url, Json merged, ChunkMerge merge,
                                       std::function<void(double)> onProgress)
{
    const QStringList urls = chunkUrls(co_await downloadJsonMap(url));
    const std::size_t count = std::size_t(urls.size());
    // The document they make is held to what one file of it may hold.
    qint64 values = json::countValues(merged);
    for (std::size_t i = 0; i < count; ++i) {
        const Json chunk = co_await downloadJsonMap(urls[qsizetype(i)], chunkArrivals(onProgress, i, count));
        // Values are counted per chunk before merging, so one that the merge later drops as a
        // duplicate still counts towards the cap.
        values += json::countValues(chunk);
        if (values > kJsonContentValueCap)
            throw JsonError(QStringLiteral("the chunks of %1 hold more than %2 values together")
                                .arg(url)
                                .arg(kJsonContentValueCap));
        // A "meta" already in the starting document is kept, and one that is not an object is
        // passed over, so a later chunk can still supply it.
        if (!merged.contains("meta") && chunk.contains("meta") && chunk["meta"].is_object())
            merged["meta"] = chunk["meta"];
        // If the last chunk gives nothing to merge, 1.0 is not reported here.
        if (merge(merged, chunk))
            reportChunkShare(onProgress, i + 1, count);
    }
    co_return merged;
}

} // namespace lectorio
