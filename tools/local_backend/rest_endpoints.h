#pragma once

// /rest/v1: table reads and writes with the row rule on user_id, and rpc.

#include "backend_context.h"
#include "request_holds.h"
#include "rest_embeds.h"
#include "table_layout.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <functional>

namespace lectorio::local {

// A database function: the caller and the named parameters; the answer body.
// Throw QuerySyntaxError for a bad call.
using RpcHandler = std::function<Json(BackendContext &context, const Caller &caller, const Json &params)>;
// As RpcHandler, answering with the whole response (an error status, or one
// given later with HttpResponse::later).
using RpcResponder = std::function<HttpResponse(BackendContext &context, const Caller &caller, const Json &params)>;

class RestEndpoints final {
public:
    explicit RestEndpoints(BackendContext &context) : _context(context) {}

    // Creates the table when missing.
    void registerTable(const TableLayout &spec);
    void registerFunction(const QString &name, RpcHandler handler);
    void registerFunctionResponder(const QString &name, RpcResponder responder);
    // Test hook: inserts rows as they are, past the row rules (read-only
    // catalogue tables get their content so). Unknown tables or columns throw.
    void seedRows(const QString &table, const Json &rows);
    // Test hook: answers every `method` request on the table with status
    // (an error body) until set back to 0.
    void failTable(const QString &table, const QByteArray &method, int status);
    // Test hook: the table answers as one the schema lacks, as PostgREST does
    // for a table whose migration has not run.
    void hideTable(const QString &table) { _hiddenTables.insert(table); }
    // Test hook: every `method` request on the table waits unanswered, as on
    // a stalled server, until releaseTable; it is served when released.
    void holdTable(const QString &table, const QByteArray &method);
    // Serves the held requests, and every later one at once.
    void releaseTable(const QString &table, const QByteArray &method);
    // The table's `method` requests waiting on its hold.
    [[nodiscard]] int heldRequests(const QString &table, const QByteArray &method) const;

    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &route);

    [[nodiscard]] bool hasTable(const QString &name) const { return _tables.contains(name); }
    [[nodiscard]] QList<TableLayout> tables() const { return _tables.values(); }
    [[nodiscard]] bool isHidden(const QString &table) const { return _hiddenTables.contains(table); }
    [[nodiscard]] QStringList functionNames() const { return _functions.keys(); }
    // Removes the user's rows from every table users own.
    void deleteRowsOwnedBy(const QString &userId);

private:
    HttpResponse answer(const HttpRequest &request, const QString &route, const Caller &caller);
    HttpResponse table(const HttpRequest &request, const TableLayout &spec, const Caller &caller);
    HttpResponse rpc(const HttpRequest &request, const QString &name, const Caller &caller);
    // Sets each row's embedded rows, then drops the link columns read only for them.
    void attachEmbeds(Json &rows, const QList<QPair<TableEmbed, EmbedRequest>> &embeds, const QSet<QString> &hidden);

    BackendContext &_context;
    QHash<QString, TableLayout> _tables;
    QHash<QString, RpcResponder> _functions;
    QHash<QString, int> _tableFailures; // "METHOD table" -> status
    RequestHolds _holds; // "METHOD table"
    QSet<QString> _hiddenTables;
};

} // namespace lectorio::local
