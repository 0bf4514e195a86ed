#include "services/analysis/analysis_stream_client.h"

#include "services/analysis/partial_json.h"
#include "services/analysis/partial_json_reader.h"
#include "services/backend/backend_client.h"
#include "services/backend/function_stream.h"
#include "services/session/session_ended_notice.h"
#include "services/session/supabase_edge_http.h"
#include "services/session/supabase_service.h"
#include "utils/state_error.h"

#include <qcoro/qcorosignal.h>

#include <exception>

namespace lectorio {
namespace {

const QString kAnalysisFunction = QStringLiteral("ai-generate");
const QString kAnalysisTooSlow =
    QStringLiteral("The analysis is taking too long to respond — check your connection and try again.");
const QString kAnalysisNotOffered =
    QStringLiteral("This server doesn't offer AI analyses, so this can't be analyzed here.");
const QString kAnalysisNotReached =
    QStringLiteral("Couldn't reach the server for this analysis — check your connection and try again.");

// A non-blank text under "error", else the fallback.
QString analysisErrorText(const Json &object, const QString &fallback)
{
    const auto it = object.find("error");
    if (it == object.end() || !it->is_string())
        return fallback;
    const QString text = json::toQString(*it);
    return text.trimmed().isEmpty() ? fallback : text;
}

Json analysisRequestBody(const QString &kind, const Json &passageRef, const QString &passageText,
                         const AnalysisStreamOptions &options)
{
    Json body = Json::object();
    body["kind"] = kind;
    body["passage_ref"] = passageRef;
    body["passage_text"] = passageText;
    if (options.translation)
        body["translation"] = *options.translation;
    body["stream"] = true;
    if (options.extraFields.is_object())
        for (auto it = options.extraFields.begin(); it != options.extraFields.end(); ++it)
            body[it.key()] = it.value();
    return body;
}

// The events of one streamed analysis, read line by line.
class AnalysisEventReader final {
public:
    explicit AnalysisEventReader(const AnalysisStreamOptions &options) : _options(options) {}

    // Throws the failure an "error" event names, or what onPartial throws.
    void take(const QString &payload)
    {
        const std::optional<Json> event = json::parseObjectOrNone(payload);
        if (!event)
            return;
        const auto type = event->find("type");
        if (type == event->end() || !type->is_string())
            return;
        const std::string &name = type->get_ref<const std::string &>();
        if (name == "delta")
            takeDelta(*event);
        else if (name == "done")
            takeDone(*event);
        else if (name == "error")
            throw StateError(analysisErrorText(*event, _options.fallbackError));
    }

    [[nodiscard]] Json result() const
    {
        if (_output)
            return *_output;
        if (std::optional<Json> joined = json::parseObjectOrNone(_deltas.text()))
            return *joined;
        throw StateError(_options.fallbackError);
    }

    std::exception_ptr failure;

private:
    void takeDelta(const Json &event)
    {
        const auto text = event.find("text");
        if (text == event.end() || !text->is_string() || text->get_ref<const std::string &>().empty())
            return;
        _deltas.append(json::toQString(*text));
        if (!_options.onPartial)
            return;
        if (const Json *partial = _deltas.object())
            _options.onPartial(filterPartialAnalysis(*partial));
    }

    void takeDone(const Json &event)
    {
        const auto output = event.find("output");
        if (output != event.end() && output->is_object())
            _output = *output;
    }

    const AnalysisStreamOptions &_options;
    // Read as they arrive: reading the whole text again after each delta
    // made a long answer of small deltas cost its square.
    PartialJsonReader _deltas;
    std::optional<Json> _output;
};

// finished() resumes the call inside the stream's own signal: the stream may
// only go once that emission has returned.
struct DeleteStreamLater {
    void operator()(FunctionStream *stream) const { stream->deleteLater(); }
};

// A reply read whole: its "output" object.
Json wholeAnalysisReply(const QByteArray &body, const QString &fallback)
{
    const Json reply = json::parse(body);
    if (reply.is_object())
        if (const auto output = reply.find("output"); output != reply.end() && output->is_object())
            return *output;
    throw StateError(fallback);
}

QString refusedAnalysisMessage(const QByteArray &body, const QString &fallback)
{
    const std::optional<Json> reply = json::parseOrNone(body);
    if (!reply || !reply->is_object())
        return fallback;
    return analysisErrorText(*reply, fallback);
}

} // namespace

QCoro::Task<Json> fetchAnalysisOutput(QString kind, Json passageRef, QString passageText, AnalysisStreamOptions options)
{
    const QString token =
        co_await SupabaseEdgeHttp::freshAccessToken(std::nullopt, options.signedOutMessage, options.refreshLimit);
    BackendClient &client = SupabaseService::instance().client();
    const std::unique_ptr<FunctionStream, DeleteStreamLater> stream(
        client.functions().stream(kAnalysisFunction, analysisRequestBody(kind, passageRef, passageText, options)).release());
    stream->setBearer(token);
    stream->setLimits({options.headLimit, options.idleLimit, options.totalLimit});
    AnalysisEventReader reader(options);
    FunctionStream *const running = stream.get();
    QObject::connect(running, &FunctionStream::dataLine, running, [&reader, running](const QString &payload) {
        if (reader.failure)
            return;
        try {
            reader.take(payload);
        } catch (...) {
            reader.failure = std::current_exception();
            running->cancel();
        }
    });
    stream->start();
    if (!stream->isFinished())
        co_await qCoro(running, &FunctionStream::finished);
    if (reader.failure)
        std::rethrow_exception(reader.failure);
    if (const std::optional<BackendError> &error = stream->error()) {
        // The token was refused: the session has ended (a refresh that failed sent the old one).
        if (stream->status() == 401)
            throw StateError(sessionEndedNotice());
        // A server without the function answers its address so: it is not offered, not refused.
        if (stream->status() == 404 || stream->status() == 410)
            throw StateError(kAnalysisNotOffered);
        if (stream->status() >= 400)
            throw StateError(refusedAnalysisMessage(stream->body(), options.fallbackError));
        if (error->code() == QLatin1String("timeout"))
            throw StateError(kAnalysisTooSlow);
        if (error->code() == QLatin1String("too_large"))
            throw StateError(options.fallbackError);
        // No answer at all: the server was not reached. One that broke off midway keeps the kind's own message.
        if (stream->status() == 0 && (error->code().isEmpty() || error->code() == QLatin1String("network")))
            throw StateError(kAnalysisNotReached);
        throw *error;
    }
    if (!stream->isEventStream())
        co_return wholeAnalysisReply(stream->body(), options.fallbackError);
    co_return reader.result();
}

} // namespace lectorio
