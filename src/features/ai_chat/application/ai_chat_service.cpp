/*
 * Runs one assistant turn against the backend, either streamed through AiChatStream or as one
 * whole call through AiChatService::send. A streamed turn fetches a token, opens the function
 * stream, gathers the deltas in _reply and waits for the stream to close before it reports a
 * result. Both ways end in finalizeAiChatReply, which makes the AiChatResult from the raw text.
 * The _finished flag is shared by every step of AiChatStream: once it is set, late lines, a late
 * token or a second failure change nothing.
 */
#include "features/ai_chat/application/ai_chat_service.h"

#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "features/ai_chat/application/assistant_directives.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_functions.h"
#include "services/backend/backend_http.h"
#include "services/backend/function_stream.h"
#include "services/session/supabase_edge_http.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"

#include <QNetworkReply>

namespace lectorio {
namespace {

const QString kScreenChatFunction = QStringLiteral("ai-generate");
const QString kScreenChatSignedOut = QStringLiteral("Sign in to use the AI assistant.");
const QString kScreenChatUnavailable = QStringLiteral("The study assistant is unavailable.");
const QString kScreenChatTooSlow =
    QStringLiteral("The assistant is taking too long to respond \u2014 check your connection and try again.");
// Read by the error notices as a dropped connection, with a retry.
const QString kScreenChatInterrupted = QStringLiteral("The connection closed before the answer was complete.");

// Arrays, bare texts and unparsable bytes all give none, so callers can use find() on the value
// without another type check.
std::optional<Json> screenChatObjectOf(const QByteArray &utf8)
{
    std::optional<Json> value = json::parseOrNone(utf8);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

std::optional<Json> screenChatObjectOf(const QString &text) { return screenChatObjectOf(text.toUtf8()); }

// The pointer leads into the given object and is valid only as long as that object; null stands
// for both a missing key and a value that is not a text.
const Json *screenChatStringAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? &*it : nullptr;
}

// Only a JSON true counts: a missing key, the text "true" or the number 1 all read as false.
bool screenChatCachedFlag(const Json &object)
{
    const auto it = object.find("cached");
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// finished() is emitted from inside the stream: it may only go afterwards.
void releaseScreenChatStream(FunctionStream *&stream)
{
    if (!stream)
        return;
    // Disconnecting comes first so that nothing cancel() may emit reaches the owner. The caller's
    // pointer is then nulled, which makes a second release do nothing.
    stream->disconnect();
    stream->cancel();
    stream->deleteLater();
    stream = nullptr;
}

// The proxy's failure: the stream's message names it.
bool isProxyFailure(int networkError)
{
    return networkError >= QNetworkReply::ProxyConnectionRefusedError && networkError <= QNetworkReply::UnknownProxyError;
}

} // namespace

// Expects a real failure: onStreamFinished keeps NoError and the proxy errors away from here,
// since the default case would call them a reset connection.
QString aiChatNetworkFailureText(int networkError)
{
    switch (QNetworkReply::NetworkError(networkError)) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Connection closed by the server");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Failed host lookup");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("The connection timed out");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("Network is unreachable");
    default:
        return QStringLiteral("Connection reset before the answer was complete");
    }
}

// The status itself is not used. A text body is parsed first, so {"error": "Limit reached"} gives
// "Limit reached" as text or as decoded JSON, while an HTML page or an empty body gives the fixed
// text.
StateError mapAiChatStatus(int, const std::variant<QString, Json> &body)
{
    std::optional<Json> object;
    if (const Json *json = std::get_if<Json>(&body); json && json->is_object())
        object = *json;
    else if (const QString *text = std::get_if<QString>(&body); text && !text->isEmpty())
        object = screenChatObjectOf(*text);
    if (object)
        if (const Json *error = screenChatStringAt(*object, "error"))
            return StateError(json::toQString(*error));
    return StateError(kScreenChatUnavailable);
}

QString aiChatReplyOf(const Json &output)
{
    if (output.is_string())
        return json::toQString(output);
    // The first key present decides, in this order. {"text": "Hi", "raw": "x"} gives "Hi", but
    // {"reply": null, "text": "Hi"} throws, because a "reply" that is no text ends the search.
    if (output.is_object())
        for (const char *key : {"reply", "text", "raw"})
            if (const auto it = output.find(key); it != output.end()) {
                if (!it->is_string())
                    break;
                return json::toQString(*it);
            }
    throw StateError(QStringLiteral("Empty reply from assistant."));
}

AiChatStream::AiChatStream(Json body, Limits limits, QObject *parent)
    : QObject(parent), _body(std::move(body)), _limits(limits)
{
}

AiChatStream::~AiChatStream() { releaseScreenChatStream(_stream); }

void AiChatStream::start()
{
    // One object serves one turn: a second start() is ignored, also after the turn has ended.
    if (_started)
        return;
    _started = true;
    startDetached(run(QPointer<AiChatStream>(this)));
}

void AiChatStream::cancel()
{
    // Set even when no stream exists yet, so that a run() still waiting for its token stops when
    // it resumes.
    _finished = true;
    releaseScreenChatStream(_stream);
}

// Static with a QPointer, because the object can be deleted while the token is awaited; self must
// be checked before it is used after the wait.
QCoro::Task<> AiChatStream::run(QPointer<AiChatStream> self)
{
    QString token;
    try {
        const QString publishableKey = SupabaseService::instance().client().config().publishableKey;
        token = co_await SupabaseEdgeHttp::freshAccessToken(publishableKey, kScreenChatSignedOut);
        if (!self || self->_finished)
            co_return;
        BackendClient &client = SupabaseService::instance().client();
        // The flag goes into a copy of the body; send() posts a body without it and gets one whole
        // answer.
        Json body = self->_body;
        body["stream"] = true;
        self->_stream = client.functions().stream(kScreenChatFunction, std::move(body)).release();
    } catch (...) {
        // No backend client or no token: the consumer hears it as a failed turn.
        if (self)
            self->fail(describeException(std::current_exception()));
        co_return;
    }
    // release() gave up the unique pointer's ownership, so the parent takes it over. The signals
    // are connected before start(), so no line or early end is missed.
    self->_stream->setParent(self);
    self->_stream->setBearer(token);
    self->_stream->setLimits(self->_limits);
    connect(self->_stream, &FunctionStream::dataLine, self, &AiChatStream::takeLine);
    connect(self->_stream, &FunctionStream::finished, self, &AiChatStream::onStreamFinished);
    self->_stream->start();
}

void AiChatStream::takeLine(const QString &payload)
{
    // Lines that are no JSON object, have no "type" or carry an unknown one are passed over
    // without ending the turn.
    if (_finished)
        return;
    const std::optional<Json> event = screenChatObjectOf(payload);
    if (!event)
        return;
    const Json *type = screenChatStringAt(*event, "type");
    if (!type)
        return;
    const std::string &name = type->get_ref<const std::string &>();
    if (name == "delta") {
        const Json *text = screenChatStringAt(*event, "text");
        if (!text || text->get_ref<const std::string &>().empty())
            return;
        const QString piece = json::toQString(*text);
        _reply += piece;
        Q_EMIT delta(piece);
    } else if (name == "tool") {
        const Json *label = screenChatStringAt(*event, "label");
        if (!label || label->get_ref<const std::string &>().empty())
            return;
        // A tool event without a phase counts as a start.
        const Json *phase = screenChatStringAt(*event, "phase");
        Q_EMIT toolStatus(json::toQString(*label), phase ? json::toQString(*phase) : QStringLiteral("start"));
    } else if (name == "done") {
        // Only noted here; the result waits for onStreamFinished. The optional keeps "done, not
        // cached" (false) apart from "no done event yet" (none).
        _doneCached = screenChatCachedFlag(*event);
    } else if (name == "error") {
        const Json *error = screenChatStringAt(*event, "error");
        fail(error ? json::toQString(*error) : kScreenChatUnavailable);
    }
}

void AiChatStream::onStreamFinished()
{
    if (_finished || !_stream)
        return;
    FunctionStream &stream = *_stream;
    if (const std::optional<BackendError> &error = stream.error()) {
        // No answer, or a refusal: the server may be missing, not reached or behind a refusing proxy.
        const bool unanswered = stream.status() == 0 || stream.status() >= 400;
        // The order of these tests picks the message. An unreached server goes first, then the
        // refusal's own error text, then the timeout, then the network failure, and last the
        // backend error's message. A connection that breaks after a 200 head skips the first two:
        // it was answered, so it is reported as a timeout or a network failure.
        if (const std::optional<QString> unreached =
                unanswered ? aiChatUnreachedNotice(std::make_exception_ptr(*error)) : std::nullopt)
            fail(*unreached);
        else if (stream.status() >= 400)
            fail(mapAiChatStatus(stream.status(), QString::fromUtf8(stream.body())).message());
        else if (error->code() == QLatin1String("timeout"))
            fail(kScreenChatTooSlow);
        else if (stream.networkError() != QNetworkReply::NoError && !isProxyFailure(stream.networkError()))
            fail(aiChatNetworkFailureText(stream.networkError()));
        else
            fail(error->message());
        return;
    }
    // In an event stream only the "done" event proves the reply complete. Text that stops without
    // it fails as interrupted, however much has arrived.
    if (stream.isEventStream()) {
        if (_doneCached)
            finishWith(_reply, *_doneCached);
        else
            fail(kScreenChatInterrupted);
        return;
    }
    const std::optional<Json> whole = screenChatObjectOf(stream.body());
    if (!whole) {
        fail(QStringLiteral("Unexpected response from ai-generate."));
        return;
    }
    QString text;
    try {
        // A missing "output" is passed on as JSON null, which aiChatReplyOf refuses with its
        // StateError.
        const auto output = whole->find("output");
        text = aiChatReplyOf(output == whole->end() ? Json() : *output);
    } catch (const StateError &error) {
        fail(error.message());
        return;
    }
    _reply = text;
    // The whole answer goes out as a single delta, so listeners that build their text from deltas
    // need no second path. A slot may call cancel() here, hence the check before finishing.
    Q_EMIT delta(text);
    if (!_finished)
        finishWith(text, screenChatCachedFlag(*whole));
}

void AiChatStream::finishWith(const QString &replyText, bool cached)
{
    // The turn is closed and the stream let go before the signal, so a slot that calls cancel() or
    // retires this object meets a finished turn.
    _finished = true;
    releaseScreenChatStream(_stream);
    Q_EMIT done(finalizeAiChatReply(replyText, cached));
}

void AiChatStream::fail(const QString &errorText)
{
    // Keeps the end single: after an "error" event has failed the turn, a later failure is
    // dropped.
    if (_finished)
        return;
    _finished = true;
    releaseScreenChatStream(_stream);
    Q_EMIT failed(errorText);
}

// The stream comes back unparented and not started: the caller owns it, connects its signals and
// then calls start().
std::unique_ptr<AiChatStream> AiChatService::sendStream(const std::optional<ScreenChatContext> &screen,
                                                        const QList<AiChatMessage> &messages) const
{
    return std::make_unique<AiChatStream>(buildChatRequestBody(screen, messages), _limits);
}

QCoro::Task<AiChatResult> AiChatService::send(std::optional<ScreenChatContext> screen, QList<AiChatMessage> messages)
{
    BackendClient &client = SupabaseService::instance().client();
    const QUrl url = client.http().endpoint(QStringLiteral("/functions/v1/") + kScreenChatFunction);
    const BackendResponse response = co_await client.sendAuthorized(
        "POST", url, json::dumpUtf8(buildChatRequestBody(screen, messages)), BackendHttp::jsonHeaders());
    // Failures leave as exceptions; the turn runner's fallBack turns them into an error message.
    if (response.status >= 400)
        throw mapAiChatStatus(response.status, QString::fromUtf8(response.body));
    const std::optional<Json> whole = screenChatObjectOf(response.body);
    if (!whole)
        throw StateError(QStringLiteral("Unexpected response shape from ai-generate."));
    const auto output = whole->find("output");
    co_return finalizeAiChatReply(aiChatReplyOf(output == whole->end() ? Json() : *output),
                                  screenChatCachedFlag(*whole));
}

AiChatResult AiChatService::finalizeRaw(const QString &text) { return lectorio::finalizeRaw(text); }

} // namespace lectorio
