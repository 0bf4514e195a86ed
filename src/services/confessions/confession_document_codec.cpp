/*
 * Decodes confession JSON on a pool thread and returns the document to the awaiting coroutine.
 * Both asynchronous functions wrap their synchronous decoder so that an exception travels as a
 * value through the future and is rethrown on the awaiting side.
 */
#include "services/confessions/confession_document_codec.h"

#include "services/downloads/download_caps.h"
#include "services/library/letter_collection_json.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <optional>

namespace lectorio {
namespace {

// The worker hands back the document or its failure, whose type the caller
// keeps (JSON against gzip errors).
struct DecodedConfession {
    std::optional<ConfessionDocument> document;
    std::exception_ptr error;
};

// Afterwards exactly one member is set: the document on success, the error on any exception.
template <typename Work> DecodedConfession decodeCapturingFailure(Work work)
{
    DecodedConfession out;
    try {
        out.document.emplace(work());
    } catch (...) {
        out.error = std::current_exception();
    }
    return out;
}

QCoro::Task<ConfessionDocument> awaitDecoded(QFuture<DecodedConfession> future)
{
    DecodedConfession decoded = co_await future;
    // This test must precede the dereference below, since the document is empty whenever an error
    // was caught.
    if (decoded.error)
        std::rethrow_exception(decoded.error);
    co_return std::move(*decoded.document);
}

} // namespace

ConfessionDocument _decode(const QString &text)
{
    return ConfessionDocument::fromJson(json::parseObjectWithin(text.toUtf8(), kJsonContentValueCap));
}

ConfessionDocument _decodeBytes(const QByteArray &bytes, bool gzipped)
{
    return ConfessionDocument::fromJson(decodeJsonPayload(bytes, gzipped));
}

QCoro::Task<ConfessionDocument> decodeConfessionDocument(QString text)
{
    // The text is captured by value because the worker may run after this function has returned.
    return awaitDecoded(QtConcurrent::run([text] { return decodeCapturingFailure([&] { return _decode(text); }); }));
}

QCoro::Task<ConfessionDocument> decodeConfessionDocumentBytes(QByteArray bytes, bool gzipped)
{
    return awaitDecoded(QtConcurrent::run(
        [bytes, gzipped] { return decodeCapturingFailure([&] { return _decodeBytes(bytes, gzipped); }); }));
}

} // namespace lectorio
