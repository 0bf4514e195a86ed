#pragma once

// A catalogue document published as a list of chunks: {"chunks": [{"url":
// ...}, ...]}, each chunk a JSON object (".gz" ones compressed), fetched one
// after another and merged into one document in memory.

#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Whether an address names a chunk list: it ends with ".chunks.json" in any case.
[[nodiscard]] bool isChunkListUrl(const QString &url);

// Folds one chunk into the merged document; answers whether the chunk gave
// anything to merge (only then is its completion reported).
using ChunkMerge = std::function<bool(Json &merged, const Json &chunk)>;

// Every element is checked before the first chunk is fetched: StateError
// "Invalid chunk manifest: missing chunks list", "Invalid chunk entry at
// index i" or "...: missing url". While chunk i of n arrives, progress is
// i / n; after it merged, (i + 1) / n. The first chunk "meta" object wins.
// Chunks holding more than kJsonContentValueCap values together fail with
// JsonError once the one past it arrives.
QCoro::Task<Json> mergeChunkedDocument(QString url, Json merged, ChunkMerge merge,
                                       std::function<void(double)> onProgress = {});

} // namespace lectorio
