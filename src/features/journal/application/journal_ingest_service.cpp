/*
 * Asks the Journal AI backend for two things: a sermon's summary with its transcripts, and a quiz
 * built from a transcript. Both calls first check for a session, then send their request under a
 * time limit and return a typed result or throw. ingest takes its reply from streamJournalIngest,
 * while quiz waits for one whole response. HTTP errors from both meet in _mapReply, which
 * separates a refusal (JournalContentRejected) from ordinary failures (StateError).
 */
#include "features/journal/application/journal_ingest_service.h"

#include "features/journal/domain/journal_envelope_fields.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/backend/backend_http.h"
#include "services/session/supabase_edge_http.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"
#include "utils/state_error.h"

namespace lectorio {
namespace {

const QString kIngestSignedOut = QStringLiteral("Sign in to use Journal AI features.");
constexpr qsizetype kReplyMessageLimit = 160;

// Throws the signed-out StateError before anything is sent; without a server there is nothing to sign in to.
QCoro::Task<> requireJournalSession()
{
    const SupabaseService &service = SupabaseService::instance();
    if (service.isInitialized() && !service.client().http().hasServer())
        throw BackendHttp::noServer();
    // The token itself is dropped; the call is made for its failure, which carries the signed-out
    // text.
    QCoro::Task<QString> token = SupabaseEdgeHttp::freshAccessToken(std::nullopt, kIngestSignedOut);
    (void)co_await std::move(token);
}

QString nonEmptyText(const Json &body, const char *key)
{
    // Missing, non-text and blank values all come back as empty text, so callers need a single
    // test.
    const auto at = body.find(key);
    return at != body.end() && at->is_string() ? json::toQString(*at).trimmed() : QString();
}

} // namespace

JournalIngestService &JournalIngestService::instance()
{
    static JournalIngestService service;
    return service;
}

void JournalIngestService::setLimitsForTesting(JournalIngestStreamLimits stream, std::chrono::milliseconds quiz)
{
    _streamLimits = stream;
    _quizLimit = quiz;
}

QCoro::Task<JournalIngestResult> JournalIngestService::ingest(JournalIngestRequest request,
                                                             JournalIngestProgressCallback onProgress)
{
    co_await requireJournalSession();
    Json body{{"source", request.source.toStdString()}};
    // The optional fields are left out of the body when unset, not sent as null; the title is sent
    // even when empty.
    if (request.storagePath)
        body["storage_path"] = request.storagePath->toStdString();
    if (request.youtubeUrl)
        body["youtube_url"] = request.youtubeUrl->toStdString();
    body["title"] = request.title.toStdString();
    // Built before the wait: g++ 12 destroys a temporary argument of an awaited call twice.
    QCoro::Task<JournalIngestReply> streaming = streamJournalIngest(std::move(body), std::move(onProgress), _streamLimits);
    const JournalIngestReply reply = co_await std::move(streaming);
    if (reply.status > 399)
        std::rethrow_exception(_mapReply(reply.status, reply.body));
    const auto output = reply.body.find("output");
    // A reply below 400 can still lack a summary, and the lines below dereference `output` without
    // another check.
    if (output == reply.body.end() || !output->is_object())
        throw StateError(QStringLiteral("journal-ingest returned no summary."));
    co_return JournalIngestResult{.summary = JournalSummary::fromJson(*output),
                                  .transcript = journalTrimmedText(*output, "transcript"),
                                  .timedTranscript = journalTrimmedText(*output, "transcript_timed")};
}

std::exception_ptr JournalIngestService::_mapReply(int status, const Json &body)
{
    // A 422 counts as a refusal whatever the body holds; at other statuses `rejected` has to be a
    // boolean true, so the text "true" doesn't count.
    const auto rejected = body.find("rejected");
    if (status == 422 || (rejected != body.end() && rejected->is_boolean() && rejected->get<bool>())) {
        QString reason = nonEmptyText(body, "reason");
        // `error` stands in only when `reason` is absent altogether; a blank or non-text `reason`
        // leads straight to the fixed sentence.
        if (!body.contains("reason"))
            reason = nonEmptyText(body, "error");
        if (reason.isEmpty())
            reason = QStringLiteral("This doesn't look like Christian teaching or theological content.");
        return std::make_exception_ptr(JournalContentRejected(reason));
    }
    const auto error = body.find("error");
    if (error != body.end() && error->is_string() && !json::toQString(*error).isEmpty()) {
        // An `error` of "Busy" with a `detail` of "try later" gives "Busy: try later". The limit
        // applies to the joined text: 200 code units are cut to 160 plus the ellipsis, 161 in all.
        QString message = json::toQString(*error);
        const auto detail = body.find("detail");
        if (detail != body.end() && detail->is_string() && !json::toQString(*detail).isEmpty())
            message += QStringLiteral(": ") + json::toQString(*detail);
        if (message.size() > kReplyMessageLimit)
            message = message.left(kReplyMessageLimit) + QStringLiteral("\u2026");
        return std::make_exception_ptr(StateError(message));
    }
    return std::make_exception_ptr(StateError(QStringLiteral("Journal AI is unavailable right now.")));
}

std::exception_ptr JournalIngestService::_mapError(int status, const QByteArray &details)
{
    const std::optional<Json> parsed = json::parseOrNone(details);
    // A body that is not a JSON object is replaced by an empty one, so an HTML page with status
    // 500 ends as the "unavailable" message, and with 422 as a refusal with the fixed sentence.
    return _mapReply(status, parsed && parsed->is_object() ? *parsed : Json::object());
}

namespace {

QCoro::Task<BackendResponse> sendJournalQuiz(QString transcript)
{
    BackendClient &client = SupabaseService::instance().client();
    const QUrl url = client.http().endpoint(QStringLiteral("/functions/v1/journal-ingest"));
    const Json body{{"mode", "quiz"}, {"transcript", transcript.toStdString()}};
    QCoro::Task<BackendResponse> sending = client.sendAuthorized("POST", url, json::dumpUtf8(body), BackendHttp::jsonHeaders());
    co_return co_await std::move(sending);
}

} // namespace

QCoro::Task<JournalQuiz> JournalIngestService::quiz(QString transcript)
{
    co_await requireJournalSession();
    // The limit covers the request alone, not the session check before it.
    QCoro::Task<std::optional<BackendResponse>> asking = withTimeout(sendJournalQuiz(std::move(transcript)), _quizLimit);
    const std::optional<BackendResponse> response = co_await std::move(asking);
    // An empty optional means the time ran out; there is no HTTP status to report, hence the 0.
    if (!response)
        throw BackendError(0, QStringLiteral("The backend did not answer in time"), QStringLiteral("timeout"));
    if (response->status >= 400)
        std::rethrow_exception(_mapError(response->status, response->body));
    // Invalid JSON, a missing `output` and a quiz that fromJson turns down all fall through to the
    // same error at the end.
    const std::optional<Json> data = response->jsonOrNone();
    if (data && data->is_object()) {
        const auto output = data->find("output");
        if (output != data->end() && output->is_object())
            if (std::optional<JournalQuiz> quiz = JournalQuiz::fromJson(*output))
                co_return *quiz;
    }
    throw StateError(QStringLiteral("Couldn't build a quiz from this entry — try again."));
}

} // namespace lectorio
