#include "utils/json_parse.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <memory>

namespace lectorio {
namespace {

Json _decodeMap(const QString &text, std::optional<qint64> maxValues)
{
    return maxValues ? json::parseObjectWithin(text.toUtf8(), *maxValues) : json::parseObject(text);
}

QCoro::Task<Json> settled(Json value, std::exception_ptr error)
{
    if (error)
        std::rethrow_exception(error);
    co_return value;
}

// The worker hands back the value or the error's text; exceptions do not
// cross the future. Shared, so that taking the result copies no document.
struct WorkerResult {
    Json value;
    std::string error;
};

std::shared_ptr<WorkerResult> decodeOnWorker(const QString &text, std::optional<qint64> maxValues)
{
    auto result = std::make_shared<WorkerResult>();
    try {
        result->value = _decodeMap(text, maxValues);
    } catch (const std::exception &error) {
        result->error = error.what();
    }
    return result;
}

QCoro::Task<Json> awaitWorker(QFuture<std::shared_ptr<WorkerResult>> future)
{
    const std::shared_ptr<WorkerResult> result = co_await future;
    if (!result->error.empty())
        throw JsonError(result->error);
    co_return std::move(result->value);
}

} // namespace

// Not a coroutine itself: the text is copied or decoded before anything
// suspends, so the caller's string is never touched from a coroutine frame.
QCoro::Task<Json> decodeJsonMap(const QString &text, std::optional<qint64> maxValues)
{
    if (text.size() < kDecodeOnWorkerFrom) {
        try {
            return settled(_decodeMap(text, maxValues), nullptr);
        } catch (...) {
            return settled(Json(), std::current_exception());
        }
    }
    return awaitWorker(QtConcurrent::run([copy = text, maxValues] { return decodeOnWorker(copy, maxValues); }));
}

} // namespace lectorio
