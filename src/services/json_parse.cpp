/*
 * Parses short text at once and hands text of kDecodeOnWorkerFrom characters or more to a worker
 * thread, suspending the caller meanwhile.
 */
#include "services/json_parse.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace lectorio {
namespace {

Json _decodeMap(const QString &text) { return json::parseObject(text); }

} // namespace

QCoro::Task<Json> decodeJsonMap(QString text)
{
    if (text.size() < kDecodeOnWorkerFrom)
        co_return _decodeMap(text);
    co_return co_await QtConcurrent::run([text = std::move(text)] { return _decodeMap(text); });
}

} // namespace lectorio
