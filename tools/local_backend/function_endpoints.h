#pragma once

// /functions/v1/<name>: edge functions answered from fixtures, whole or as a
// server-sent event stream sent chunk by chunk.
//
// A fixture file "<name>.json" in the fixtures folder holds one object:
//   {"status": 200, "body": <any JSON>}                     a JSON answer
//   {"status": 200, "contentType": "text/event-stream",
//    "chunks": ["data: {...}\n\n", "data: {\"ty", ...], "chunkDelayMs": 5}

#include "backend_context.h"

#include <QHash>

namespace lectorio::local {

class FunctionEndpoints final {
public:
    explicit FunctionEndpoints(BackendContext &context) : _context(context) {}

    void setFixturesDir(const QString &dir) { _fixturesDir = dir; }
    // A fixture given in code wins over a file.
    void setFixture(const QString &name, const Json &fixture) { _fixtures.insert(name, fixture); }
    // The body of the last call of that function, for tests: kept only for
    // functions that answer, and only up to kMaxRememberedBody bytes.
    static constexpr qsizetype kMaxRememberedBody = 1024 * 1024;
    [[nodiscard]] Json lastRequest(const QString &name) const { return _lastRequests.value(name); }

    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &name);

private:
    [[nodiscard]] std::optional<Json> fixtureFor(const QString &name) const;
    void remember(const QString &name, const QByteArray &body);

    BackendContext &_context;
    QString _fixturesDir;
    QHash<QString, Json> _fixtures;
    QHash<QString, Json> _lastRequests;
};

} // namespace lectorio::local
