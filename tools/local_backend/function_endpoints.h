#pragma once

// /functions/v1/<name>: edge functions answered from fixtures, whole or as a
// server-sent event stream sent chunk by chunk.
//
// A fixture file "<name>.json" in the fixtures folder holds one object:
//   {"status": 200, "body": <any JSON>}                     a JSON answer
//   {"status": 200, "contentType": "text/event-stream",
//    "chunks": ["data: {...}\n\n", "data: {\"ty", ...], "chunkDelayMs": 5}
// Either may add "headDelayMs": the wait before the answer's head is sent.
// A stream may add "end": "drop" (the connection reset after the last chunk)
// or "stall" (no closing chunk; the connection stays open).

#include "backend_context.h"

#include <QHash>

#include <functional>

namespace lectorio::local {

// Answers one call from its parsed body (null when the body is empty or not
// JSON) with an object shaped like a fixture.
using FunctionHandler = std::function<Json(const Json &body)>;
// The same, told who calls (empty for the publishable key alone).
using CallerFunctionHandler = std::function<Json(const Json &body, const QString &userId)>;

class FunctionEndpoints final {
public:
    explicit FunctionEndpoints(BackendContext &context) : _context(context) {}

    void setFixturesDir(const QString &dir) { _fixturesDir = dir; }
    // A fixture given in code wins over a file; a null one removes it.
    void setFixture(const QString &name, const Json &fixture)
    {
        if (fixture.is_null())
            _fixtures.remove(name);
        else
            _fixtures.insert(name, fixture);
    }
    // A handler wins over fixtures; an empty one removes it. A handler that
    // throws or answers something other than an object gives status 500.
    void setHandler(const QString &name, FunctionHandler handler);
    [[nodiscard]] bool hasHandler(const QString &name) const { return _handlers.contains(name); }
    // The function's own answer when neither a handler nor a fixture is set.
    void setDefaultHandler(const QString &name, FunctionHandler handler) { _defaultHandlers.insert(name, std::move(handler)); }
    void setDefaultCallerHandler(const QString &name, CallerFunctionHandler handler)
    {
        _defaultCallerHandlers.insert(name, std::move(handler));
    }
    // The body of the last call of that function, for tests: kept only for
    // functions that answer, and only up to kMaxRememberedBody bytes.
    static constexpr qsizetype kMaxRememberedBody = 1024 * 1024;
    [[nodiscard]] Json lastRequest(const QString &name) const { return _lastRequests.value(name); }

    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &name);

private:
    [[nodiscard]] std::optional<Json> fixtureFor(const QString &name) const;
    [[nodiscard]] std::optional<Json> answerFor(const QString &name, const QByteArray &body, const QString &userId) const;
    [[nodiscard]] static Json handlerAnswer(const QString &name, const FunctionHandler &handler, const QByteArray &body);
    void remember(const QString &name, const QByteArray &body);

    BackendContext &_context;
    QString _fixturesDir;
    QHash<QString, Json> _fixtures;
    QHash<QString, FunctionHandler> _handlers;
    QHash<QString, FunctionHandler> _defaultHandlers;
    QHash<QString, CallerFunctionHandler> _defaultCallerHandlers;
    QHash<QString, Json> _lastRequests;
};

} // namespace lectorio::local
