/*
 * Answers calls to named functions from handlers or fixtures, which share one object shape. handle
 * checks the caller and the method, lets answerFor pick the source, remembers the request body and
 * turns the object into either a JSON response or a list of chunks. Because handlers give the same
 * shape as fixture files, they can stream, delay or fail in the same ways.
 */
#include "function_endpoints.h"

#include "json_body.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace lectorio::local {

std::optional<Json> FunctionEndpoints::fixtureFor(const QString &name) const
{
    if (const auto it = _fixtures.constFind(name); it != _fixtures.constEnd())
        return *it;
    // The name becomes part of a file path, so names with dots or slashes, such as "../x", never
    // reach the disk. Fixtures set in code are found before this check.
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (_fixturesDir.isEmpty() || !safeName.match(name).hasMatch())
        return std::nullopt;
    QFile file(QDir(_fixturesDir).filePath(name + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file is read anew on each call, so an edit shows at once. Broken JSON and a value that
    // is no object both end in the warning and count as no fixture, which leaves the default
    // handlers their turn.
    try {
        Json fixture = Json::parse(file.readAll().toStdString());
        if (fixture.is_object())
            return fixture;
    } catch (const Json::exception &) {
    }
    qWarning().noquote() << "[local-backend] unreadable fixture" << file.fileName();
    return std::nullopt;
}

void FunctionEndpoints::setHandler(const QString &name, FunctionHandler handler)
{
    if (handler)
        _handlers.insert(name, std::move(handler));
    else
        _handlers.remove(name);
}

Json FunctionEndpoints::handlerAnswer(const QString &name, const FunctionHandler &handler, const QByteArray &body)
{
    Json parsed;
    // A body that can't be parsed leaves null, and the handler still runs.
    try {
        if (!body.isEmpty())
            parsed = parseJsonBody(body);
    } catch (const Json::exception &) {
    }
    try {
        Json answer = handler(parsed);
        if (answer.is_object())
            return answer;
    } catch (const std::exception &error) {
        qWarning().noquote() << "[local-backend] handler of" << name << "failed:" << error.what();
    }
    // Reached after an exception or an answer that is no object. It has the fixture shape itself,
    // so handle sends it like any other answer.
    return Json{{"status", 500}, {"body", {{"error", "Function handler failed"}}}};
}

// The first source found wins: handler, fixture, default handler, then the default that is told
// the caller. A failing handler still counts as found, so its 500 is not replaced by a fixture.
std::optional<Json> FunctionEndpoints::answerFor(const QString &name, const QByteArray &body, const QString &userId) const
{
    if (const auto handler = _handlers.constFind(name); handler != _handlers.constEnd())
        return handlerAnswer(name, *handler, body);
    if (std::optional<Json> fixture = fixtureFor(name))
        return fixture;
    if (const auto fallback = _defaultHandlers.constFind(name); fallback != _defaultHandlers.constEnd())
        return handlerAnswer(name, *fallback, body);
    if (const auto fallback = _defaultCallerHandlers.constFind(name); fallback != _defaultCallerHandlers.constEnd())
        return handlerAnswer(name, [&fallback, &userId](const Json &parsed) { return (*fallback)(parsed, userId); }, body);
    return std::nullopt;
}

void FunctionEndpoints::remember(const QString &name, const QByteArray &body)
{
    Json kept;
    // The size is checked before parsing, so a huge body costs no parse. A body of 1048576 bytes
    // is still kept; one byte more leaves only {"omitted_bytes": 1048577}.
    if (body.size() > kMaxRememberedBody) {
        kept = Json{{"omitted_bytes", body.size()}};
    } else {
        try {
            kept = body.isEmpty() ? Json() : parseJsonBody(body);
        } catch (const Json::exception &) {
            // A body that isn't JSON is kept as a string, so a test can still see what was sent.
            kept = Json(body.toStdString());
        }
    }
    _lastRequests.insert(name, std::move(kept));
}

HttpResponse FunctionEndpoints::handle(const HttpRequest &request, const QString &name)
{
    // The caller is checked before the method, so a GET that fails authentication gets that error
    // and not the 405.
    auto authenticated = _context.authenticate(request);
    if (auto *error = std::get_if<HttpResponse>(&authenticated))
        return *error;
    if (request.method != "POST")
        return HttpResponse::json(405, Json{{"error", "Method not allowed"}});
    const auto fixture = answerFor(name, request.body, std::get<Caller>(authenticated).userId);
    if (!fixture)
        return HttpResponse::json(404, Json{{"error", "Function not found"}});
    // Comes after the answer, so unknown functions leave no trace, and a handler that reads
    // lastRequest for its own name sees the call before this one.
    remember(name, request.body);
    const int status = fixture->value("status", 200);
    // Only an array under "chunks" makes a stream; otherwise the answer is sent whole from "body",
    // with {} when that is missing.
    if (const auto chunks = fixture->find("chunks"); chunks != fixture->end() && chunks->is_array()) {
        HttpResponse response;
        response.status = status;
        response.addHeader("Content-Type", QByteArray::fromStdString(fixture->value("contentType", std::string("text/event-stream"))));
        for (const Json &chunk : *chunks)
            if (chunk.is_string())
                response.chunks.append(QByteArray::fromStdString(chunk.get<std::string>()));
        response.chunkDelayMs = fixture->value("chunkDelayMs", 5);
        response.headDelayMs = fixture->value("headDelayMs", 0);
        // Values other than "drop" and "stall" leave the response's default ending in place.
        const std::string end = fixture->value("end", std::string());
        if (end == "drop")
            response.chunksEnd = HttpResponse::ChunksEnd::drop;
        else if (end == "stall")
            response.chunksEnd = HttpResponse::ChunksEnd::stall;
        return response;
    }
    HttpResponse response = HttpResponse::json(status, fixture->value("body", Json::object()));
    response.headDelayMs = fixture->value("headDelayMs", 0);
    return response;
}

} // namespace lectorio::local
