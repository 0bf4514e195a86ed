/*
 * Runs one streamed exchange with the ingest function and reduces it to a single status and JSON
 * object. The coroutine waits for a token, opens the stream and passes each data line to an event
 * collector that lives as long as the call. The collector turns events into progress for the
 * callback and holds on to the final reply. Exceptions raised while a line is handled are stored,
 * the stream is cancelled, and the coroutine rethrows them once the stream has finished.
 */
#include "features/journal/application/journal_ingest_stream.h"

#include "features/journal/domain/journal_envelope_fields.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_functions.h"
#include "services/backend/function_stream.h"
#include "services/downloads/unavailable_reason.h"
#include "services/session/supabase_edge_http.h"
#include "services/session/supabase_service.h"

#include <qcoro/qcorosignal.h>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace lectorio {
namespace {

const QString kJournalIngestFunction = QStringLiteral("journal-ingest");
const QString kJournalSignedOut = QStringLiteral("Sign in to use Journal AI features.");

// The wire's names and whole bodies.
struct JournalIngestWire final {
    // A whole body as an object; empty when it is no JSON object.
    static Json _decode(const QByteArray &text)
    {
        std::optional<Json> parsed = json::parseOrNone(text);
        return parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
    }

    // A missing or unknown name is no error here: it gives nullopt, and the event is still
    // handled.
    static std::optional<JournalIngestPhase> _phase(const std::optional<QString> &name)
    {
        if (!name)
            return std::nullopt;
        if (*name == QLatin1String("transcript"))
            return JournalIngestPhase::transcript;
        if (*name == QLatin1String("cached"))
            return JournalIngestPhase::cached;
        if (*name == QLatin1String("gate"))
            return JournalIngestPhase::gate;
        if (*name == QLatin1String("summary"))
            return JournalIngestPhase::summary;
        return std::nullopt;
    }
};

// One exchange's running state: the progress, the summary text so far and the reply.
class JournalIngestEvents final {
public:
    explicit JournalIngestEvents(JournalIngestProgressCallback onProgress) : _onProgress(std::move(onProgress)) {}

    // A wrongly typed field throws JsonError; lines that are no JSON object are skipped.
    void take(const QString &payload)
    {
        const std::optional<Json> read = json::parseOrNone(payload);
        if (!read || !read->is_object())
            return;
        const Json &event = *read;
        const auto typeAt = event.find("type");
        if (typeAt == event.end() || !typeAt->is_string())
            return;
        const QString type = json::toQString(*typeAt);
        if (type == QLatin1String("phase"))
            report(_progress.copyWith({.phase = JournalIngestWire::_phase(json::optionalString(event, "phase")),
                                       .source = json::optionalString(event, "source")}));
        else if (type == QLatin1String("transcript"))
            report(_progress.copyWith({.transcriptPreview = journalTrimmedText(event, "preview"),
                                       .transcriptWords = journalTruncatedInt(event, "words").value_or(0)}));
        else if (type == QLatin1String("delta"))
            takeDelta(event);
        else if (type == QLatin1String("result"))
            takeResult(event);
    }

    [[nodiscard]] JournalIngestReply reply() const { return _reply.value_or(JournalIngestReply::fallback()); }

private:
    // Deltas are fragments, so each one is appended and the whole text so far is read again; a
    // single fragment is rarely readable by itself.
    void takeDelta(const Json &event)
    {
        const QString text = json::stringOr(event, "text");
        if (!text.isEmpty())
            _summary += text;
        report(applyPartialSummary(_progress, _summary));
    }

    void takeResult(const Json &event)
    {
        // A later result replaces an earlier one. Missing parts get defaults: {"type":"result"}
        // alone becomes status 500 with an empty object, which is still a reply and so keeps the
        // 502 fallback away.
        const auto body = event.find("body");
        _reply = JournalIngestReply{.status = journalTruncatedInt(event, "status").value_or(500),
                                    .body = body != event.end() && body->is_object() ? *body : Json::object()};
    }

    void report(const JournalIngestProgress &next)
    {
        // Events that change nothing stay silent, such as a delta without text. The new progress
        // is stored before the callback runs, so the next comparison is against what was last
        // handed out.
        if (next == _progress)
            return;
        _progress = next;
        if (_onProgress)
            _onProgress(_progress);
    }

    JournalIngestProgressCallback _onProgress;
    JournalIngestProgress _progress;
    QString _summary;
    std::optional<JournalIngestReply> _reply;
};

// finished() resumes the call inside the stream's own signal: the stream may
// only go once that emission has returned.
struct DeleteJournalStreamLater {
    void operator()(FunctionStream *stream) const { stream->deleteLater(); }
};

} // namespace

JournalIngestReply JournalIngestReply::fallback()
{
    return JournalIngestReply{.status = 502, .body = Json{{"error", "The connection dropped before the summary finished"}}};
}

QCoro::Task<JournalIngestReply> streamJournalIngest(Json body, JournalIngestProgressCallback onProgress,
                                                    JournalIngestStreamLimits limits)
{
    // The token comes before the stream is made, so a signed-out call fails without opening one.
    QCoro::Task<QString> signingIn = SupabaseEdgeHttp::freshAccessToken(std::nullopt, kJournalSignedOut);
    const QString token = co_await std::move(signingIn);
    Json request = std::move(body);
    // The caller cannot choose the mode: its own "stream" value is dropped and true is sent.
    request.erase("stream");
    request["stream"] = true;
    BackendClient &client = SupabaseService::instance().client();
    const std::unique_ptr<FunctionStream, DeleteJournalStreamLater> stream(
        client.functions().stream(kJournalIngestFunction, std::move(request)).release());
    stream->setBearer(token);
    stream->setLimits({limits.head, limits.idle, limits.total});
    stream->setStreamsAtAnyStatus(true);
    // The collector and the stored failure live in the coroutine frame, so the lambda's references
    // hold across the co_await below.
    JournalIngestEvents events(std::move(onProgress));
    std::exception_ptr failure;
    FunctionStream *const running = stream.get();
    QObject::connect(running, &FunctionStream::dataLine, running, [&events, &failure, running](const QString &payload) {
        // Lines that still arrive after a failure are ignored, which keeps the first exception as
        // the one reported.
        if (failure)
            return;
        try {
            events.take(payload);
        } catch (...) {
            // Qt does not support exceptions leaving a slot, so this one is kept until the
            // coroutine can throw it.
            failure = std::current_exception();
            running->cancel();
        }
    });
    stream->start();
    // The stream may already be finished when start() returns; waiting then for a signal that has
    // been emitted would never resume.
    if (!stream->isFinished())
        co_await qCoro(running, &FunctionStream::finished);
    // Checked before the stream's own error, so the caller gets the original cause and not a
    // result of the cancel.
    if (failure)
        std::rethrow_exception(failure);
    const std::optional<BackendError> &error = stream->error();
    // A refusal is a whole reply like any other; a time limit, a cut, a proxy's refusal or a missing function is not.
    const bool wholeRefusal = !stream->readsAsStream() && stream->status() >= 400 && error && error->status() >= 400
                              && !serverFunctionReasonOf(std::make_exception_ptr(*error));
    // For example, an unstreamed 422 whose error also carries 422, with no reason found by
    // serverFunctionReasonOf, is returned as a reply. An error with a status below 400 is thrown.
    if (error && !wholeRefusal)
        throw *error;
    if (!stream->readsAsStream())
        co_return JournalIngestReply{.status = stream->status(), .body = JournalIngestWire::_decode(stream->body())};
    co_return events.reply();
}

} // namespace lectorio
