/*
 * Downloads a body and leaves the unpacking and parsing to a thread pool worker, so a large
 * document does not hold up the thread that asked. A decoding failure comes back from the worker
 * as an outcome without a value and is thrown again here as JsonError.
 */
#include "services/library/letter_collection_json.h"

#include "services/downloads/binary_download_client.h"
#include "services/downloads/catalog_file_store.h"
#include "services/downloads/gunzip_io.h"
#include "utils/worker_outcome.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace lectorio {
namespace {

WorkerOutcome<Json> decodeLetterPayload(const QByteArray &bytes, bool compressed)
{
    return caughtOnWorker([&] { return decodeJsonPayload(bytes, compressed); });
}

} // namespace

Json decodeJsonPayload(const QByteArray &bytes, bool compressed)
{
    const QByteArray plain = compressed ? gunzip(bytes) : bytes;
    // Counted on the unpacked bytes and before the parse, so an oversized document is refused
    // before its tree takes memory.
    json::requireValuesWithin(plain, kJsonContentValueCap);
    return json::parseObject(QString::fromUtf8(plain));
}

QCoro::Task<Json> downloadJsonMap(QString url, std::function<void()> onActivity)
{
    const QByteArray bytes = co_await BinaryDownloadClient::readBytes(url, std::move(onActivity));
    const bool compressed = isGzipAddress(url);
    WorkerOutcome<Json> payload = co_await QtConcurrent::run(decodeLetterPayload, bytes, compressed);
    if (!payload.value)
        throw JsonError(payload.error);
    co_return std::move(*payload.value);
}

} // namespace lectorio
