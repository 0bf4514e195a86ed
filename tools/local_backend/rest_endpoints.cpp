/*
 * Serves PostgREST-style table requests and function calls from a SQLite database. handle()
 * authenticates the caller and passes the work through the holds; answer() then picks rpc() or
 * table() and turns the exceptions thrown below it into error responses. table() reads the query
 * string and the Prefer header into a Select, a RowFilter and a Prefer, then runs one branch per
 * method, with writes inside a transaction so that a throw undoes them. The registered layouts in
 * _tables drive all of this: names from a request are looked up there before they reach the SQL,
 * and toSql() and fromSql() convert values by column type. registerTable() must therefore run
 * before a table is seeded or requested.
 */
#include "rest_endpoints.h"

#include "json_body.h"
#include "rest_embeds.h"
#include "rest_filters.h"
#include "row_versions.h"

#include <algorithm>

namespace lectorio::local {
namespace {

const QString kUserId = QStringLiteral("user_id");
// Query keys that parseFilter() must not read as column filters. A column with one of these names
// cannot be filtered on.
const QStringList kReserved{"select", "order", "limit", "offset", "on_conflict", "columns"};
constexpr qsizetype kMaxSelectedColumns = 200;
constexpr qsizetype kMaxOrderTerms = 32;

// Must agree with toSql() and fromSql(): a boolean is stored as the integer 0 or 1, and a JSON
// value as its text.
QString sqlType(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::Boolean:
        return QStringLiteral("INTEGER");
    case ColumnType::Real:
        return QStringLiteral("REAL");
    case ColumnType::Text:
    case ColumnType::Json:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &n : names)
        quoted.append(SqliteDb::quoteIdentifier(n));
    return quoted.join(QStringLiteral(", "));
}

// A JSON value as the column stores it.
SqlValue toSql(const ColumnSpec &column, const Json &value)
{
    // A null is accepted for every column type, and a JSON column then holds SQL NULL rather than
    // the text "null".
    if (value.is_null())
        return nullptr;
    // Types are matched strictly, without conversion: the string "5" or the number 5.0 for an
    // integer column leaves the switch and ends in the 22P02 error, while 5 is accepted for a real
    // column.
    switch (column.type) {
    case ColumnType::Json:
        return QString::fromStdString(value.dump());
    case ColumnType::Boolean:
        if (value.is_boolean())
            return qint64(value.get<bool>() ? 1 : 0);
        break;
    case ColumnType::Integer:
        if (value.is_number_integer())
            return value.get<qint64>();
        break;
    case ColumnType::Real:
        if (value.is_number())
            return value.get<double>();
        break;
    case ColumnType::Text:
        if (value.is_string())
            return QString::fromStdString(value.get<std::string>());
        break;
    }
    throw QuerySyntaxError(QStringLiteral("22P02"), QStringLiteral("invalid value for column %1").arg(column.name));
}

// The reverse of toSql(). The column has to hold what toSql() wrote for its type, since std::get
// throws when the variant holds another type.
Json fromSql(const ColumnSpec &column, const SqlValue &value)
{
    if (std::holds_alternative<std::nullptr_t>(value))
        return nullptr;
    switch (column.type) {
    case ColumnType::Json:
        return Json::parse(std::get<QString>(value).toStdString());
    case ColumnType::Boolean:
        return std::get<qint64>(value) != 0;
    case ColumnType::Integer:
        return std::get<qint64>(value);
    case ColumnType::Real:
        // A real value may arrive as an integer, so both alternatives are accepted.
        return std::holds_alternative<double>(value) ? std::get<double>(value) : double(std::get<qint64>(value));
    case ColumnType::Text:
        return std::get<QString>(value).toStdString();
    }
    return nullptr;
}

// What a request's select, order, limit and offset parameters come to, checked against the table's
// layout.
struct Select {
    // The order matters: table() builds the SELECT list from it and reads the result cells back by
    // the same index.
    QList<ColumnSpec> columns;
    // Each embed pairs the layout's link, which says how to find the row, with the request, which
    // says what to show of it.
    QList<QPair<TableEmbed, EmbedRequest>> embeds;
    // Link columns read for the embeds only, left out of the answer.
    QSet<QString> hidden;
    // Either empty or a whole clause with its leading space, so it can follow the WHERE condition
    // directly.
    QString orderBy;
    QString limit;
};

// Throws QuerySyntaxError for names the layout lacks. table() calls it for writes too, where the
// columns decide what return=representation sends back.
Select parseSelect(const TableLayout &spec, const HttpRequest &request, int maxRows)
{
    Select select;
    const QString columns = request.hasQuery(QStringLiteral("select")) ? request.queryValue(QStringLiteral("select"))
                                                                       : QStringLiteral("*");
    for (const QString &name : splitSelectItems(columns)) {
        if (const std::optional<EmbedRequest> embedded = embedRequestOf(name)) {
            const std::optional<TableEmbed> link = spec.embed(embedded->name);
            if (!link)
                throw QuerySyntaxError(QStringLiteral("PGRST200"),
                                       QStringLiteral("no relationship between %1 and %2").arg(spec.name, embedded->name));
            select.embeds.append({*link, *embedded});
            continue;
        }
        // A star adds all the layout's columns at its place in the list. With "id,*" the id is
        // read twice but answered once, because both cells go to the same object key.
        if (name == QLatin1String("*")) {
            select.columns.append(spec.columns);
            continue;
        }
        const auto column = spec.column(name);
        if (!column)
            throw QuerySyntaxError(QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(spec.name, name));
        select.columns.append(*column);
    }
    // Nothing selected means the whole row. A list of embeds alone does not count as empty, so its
    // answer holds just the embedded objects.
    if (select.columns.isEmpty() && select.embeds.isEmpty())
        select.columns = spec.columns;
    // attachEmbeds() finds the linked row through the link column's value, so that column has to
    // be read even when the client did not ask for it. For "title,letters_catalog(id)" linked by
    // letter_id, letter_id is added and marked hidden. A second embed on the same link column
    // finds it already in the list and adds nothing.
    for (const auto &[link, request] : std::as_const(select.embeds)) {
        const bool selected = std::any_of(select.columns.cbegin(), select.columns.cend(),
                                          [&](const ColumnSpec &c) { return c.name == link.column; });
        if (!selected) {
            select.columns.append(spec.column(link.column).value());
            select.hidden.insert(link.column);
        }
    }
    // Checked after the stars and link columns are added, so they count too: 200 columns pass and
    // 201 are refused.
    if (select.columns.size() > kMaxSelectedColumns)
        throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("too many selected columns: at most %1").arg(kMaxSelectedColumns));
    QStringList order;
    // Each item is a column followed by modifiers separated by dots: "created_at.desc.nullslast"
    // becomes the quoted column name followed by DESC NULLS LAST.
    for (const QString &item : request.queryValue(QStringLiteral("order")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char('.'));
        const auto column = spec.column(parts.value(0));
        if (!column)
            throw QuerySyntaxError(QStringLiteral("42703"), QStringLiteral("column %1 does not exist").arg(parts.value(0)));
        QString term = SqliteDb::quoteIdentifier(column->name);
        // Modifiers cannot be bound as parameters, so just these four words are let into the SQL
        // text and another word is an error.
        for (const QString &modifier : parts.mid(1)) {
            if (modifier == QLatin1String("asc") || modifier == QLatin1String("desc"))
                term += ' ' + modifier.toUpper();
            else if (modifier == QLatin1String("nullsfirst"))
                term += QStringLiteral(" NULLS FIRST");
            else if (modifier == QLatin1String("nullslast"))
                term += QStringLiteral(" NULLS LAST");
            else
                throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("failed to parse order"));
        }
        order.append(term);
        // Checked as the terms are added: the 32nd passes and the 33rd throws.
        if (order.size() > kMaxOrderTerms)
            throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("too many order terms: at most %1").arg(kMaxOrderTerms));
    }
    if (!order.isEmpty())
        select.orderBy = QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    // The flags start as true because toLongLong() runs only when the parameter is present. A
    // missing limit then counts as -1 and a missing offset as 0, without an error.
    bool ok = true;
    const qint64 limit = request.hasQuery(QStringLiteral("limit")) ? request.queryValue(QStringLiteral("limit")).toLongLong(&ok) : -1;
    bool offsetOk = true;
    const qint64 offset = request.hasQuery(QStringLiteral("offset")) ? request.queryValue(QStringLiteral("offset")).toLongLong(&offsetOk) : 0;
    if (!ok || !offsetOk || offset < 0)
        throw QuerySyntaxError(QStringLiteral("PGRST100"), QStringLiteral("limit and offset must be integers"));
    // SQLite takes a negative LIMIT as no limit, so -1 stands for unbounded until the server's cap
    // is applied. With maxRows at 100, no limit gives 100, a limit of 20 stays 20 and a limit of
    // 500 becomes 100. A maxRows of 0 or less switches the cap off.
    qint64 rows = limit < 0 ? -1 : limit;
    if (maxRows > 0 && (rows < 0 || rows > maxRows))
        rows = maxRows;
    // LIMIT is written even when unbounded, since SQLite has no OFFSET without it.
    select.limit = QStringLiteral(" LIMIT %1 OFFSET %2").arg(rows).arg(offset);
    return select;
}

// Collects the conditions without checking them against a table; the layout comes in later, when
// table() calls toSql() on the filter.
RowFilter parseFilter(const HttpRequest &request)
{
    RowFilter filter;
    for (const auto &[key, value] : request.query) {
        if (kReserved.contains(key))
            continue;
        if (key == QLatin1String("or"))
            filter.addOrGroup(value);
        else
            filter.addItem(key, value);
    }
    return filter;
}

// The parts of the Prefer header that change how a write is carried out or answered.
struct Prefer {
    bool representation = false;
    bool mergeDuplicates = false;
    bool ignoreDuplicates = false;
};

// The flags are gathered with |=, so the order of the preferences does not matter and a later part
// cannot clear an earlier one. "return=representation, resolution=merge-duplicates" sets two
// flags; unknown preferences are passed over.
Prefer parsePrefer(const HttpRequest &request)
{
    Prefer prefer;
    for (const QByteArray &part : request.header("prefer").split(',')) {
        const QByteArray p = part.trimmed();
        prefer.representation |= p == "return=representation";
        prefer.mergeDuplicates |= p == "resolution=merge-duplicates";
        prefer.ignoreDuplicates |= p == "resolution=ignore-duplicates";
    }
    return prefer;
}

HttpResponse rlsViolation(const TableLayout &spec)
{
    return HttpResponse::error(403, QStringLiteral("42501"),
                               QStringLiteral("new row violates row-level security policy for table \"%1\"").arg(spec.name));
}

// The stored row's update and deletion moments, for the rule of laterWins tables.
StoredVersion storedVersion(SqliteDb &db, const TableLayout &spec, qint64 rowid)
{
    StoredVersion version;
    // A moment stays empty when the layout has no such column or no row has this rowid. The value
    // goes through fromSql() because rowMomentMicros() takes it in its JSON form.
    const auto momentOf = [&](const char *name) -> std::optional<qint64> {
        const std::optional<ColumnSpec> column = spec.column(QString::fromLatin1(name));
        if (!column)
            return std::nullopt;
        const QList<SqlRow> rows = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                .arg(SqliteDb::quoteIdentifier(column->name), SqliteDb::quoteIdentifier(spec.name)),
                                            {rowid});
        return rows.isEmpty() ? std::nullopt : rowMomentMicros(fromSql(*column, rows[0][0]));
    };
    version.updatedMicros = momentOf("updated_at");
    version.deletedMicros = momentOf("deleted_at");
    return version;
}

// How the test hooks name a table's requests of one method.
QString tableKey(const QByteArray &method, const QString &table)
{
    // Gives "GET letters" for a GET on letters. The hooks and the request path must build their
    // keys here alike, or a hold or failure would never match.
    return QString::fromLatin1(method) + QLatin1Char(' ') + table;
}

// Thrown inside a transaction to answer with a response and roll back.
struct Refusal {
    // answer() catches this and returns the response as it is.
    HttpResponse response;
};

} // namespace

// Creates the table from its layout, then makes it known to requests. An existing table is left as
// it is, so a column added to the layout later does not appear in a database file that already has
// the table.
void RestEndpoints::registerTable(const TableLayout &spec)
{
    QStringList definitions;
    for (const ColumnSpec &c : spec.columns)
        definitions.append(SqliteDb::quoteIdentifier(c.name) + ' ' + sqlType(c.type));
    // The keys pass through ownersKey() here and again in the upsert lookup of table(). Both have
    // to use the same columns, or the lookup would miss rows that the constraint then rejects.
    if (!spec.primaryKey.isEmpty())
        definitions.append(QStringLiteral("PRIMARY KEY (") + quotedList(spec.ownersKey(spec.primaryKey)) + ')');
    for (const QStringList &unique : spec.uniqueKeys)
        definitions.append(QStringLiteral("UNIQUE (") + quotedList(spec.ownersKey(unique)) + ')');
    _context.db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                         .arg(SqliteDb::quoteIdentifier(spec.name), definitions.join(QStringLiteral(", "))));
    // Comes after the CREATE, so a table whose creation throws stays unknown to requests.
    _tables.insert(spec.name, spec);
}

// Wraps the handler as a responder, so that rpc() has one kind of function to call. A null result
// becomes an empty 204 and another result a 200 with that body; a handler that needs a different
// status is registered as a responder instead.
void RestEndpoints::registerFunction(const QString &name, RpcHandler handler)
{
    registerFunctionResponder(name, [handler = std::move(handler)](BackendContext &context, const Caller &caller,
                                                                   const Json &params) {
        const Json result = handler(context, caller, params);
        return result.is_null() ? HttpResponse::empty(204) : HttpResponse::json(200, result);
    });
}

void RestEndpoints::registerFunctionResponder(const QString &name, RpcResponder responder)
{
    // Registering a name again replaces the earlier function.
    _functions.insert(name, std::move(responder));
}

void RestEndpoints::failTable(const QString &table, const QByteArray &method, int status)
{
    const QString key = tableKey(method, table);
    // Status 0 removes the entry; answer() likewise reads a missing entry as 0, which means no
    // failure.
    if (status == 0)
        _tableFailures.remove(key);
    else
        _tableFailures.insert(key, status);
}

void RestEndpoints::holdTable(const QString &table, const QByteArray &method) { _holds.hold(tableKey(method, table)); }

void RestEndpoints::releaseTable(const QString &table, const QByteArray &method) { _holds.release(tableKey(method, table)); }

int RestEndpoints::heldRequests(const QString &table, const QByteArray &method) const
{
    return _holds.waiting(tableKey(method, table));
}

// Clears the tables in one transaction, so a failure part way leaves the user's rows in all of
// them. A table marked as user-owned but without a user_id column is skipped, because the DELETE
// names that column.
void RestEndpoints::deleteRowsOwnedBy(const QString &userId)
{
    _context.db.transaction([&] {
        for (const TableLayout &spec : std::as_const(_tables))
            if (spec.userOwned && spec.column(QStringLiteral("user_id")))
                _context.db.exec(QStringLiteral("DELETE FROM %1 WHERE user_id = ?").arg(SqliteDb::quoteIdentifier(spec.name)),
                                 {userId});
    });
}

// Takes an array of rows or a single object.
void RestEndpoints::seedRows(const QString &table, const Json &rows)
{
    const auto spec = _tables.constFind(table);
    if (spec == _tables.constEnd())
        throw QuerySyntaxError(QStringLiteral("42P01"), QStringLiteral("relation \"%1\" does not exist").arg(table));
    const QString tableName = SqliteDb::quoteIdentifier(spec->name);
    // A file-backed server seeds again at every start: a keyed row is
    // replaced by its seed, a keyless row already there is not added twice.
    const bool keyed = !spec->primaryKey.isEmpty() || !spec->uniqueKeys.isEmpty();
    // One transaction covers the whole seed: an unknown column or a bad value in a later row also
    // undoes the rows before it.
    _context.db.transaction([&] {
        for (const Json &row : rows.is_array() ? rows : Json::array({rows})) {
            QStringList names;
            QStringList marks;
            QStringList same;
            QList<SqlValue> params;
            for (auto it = row.begin(); it != row.end(); ++it) {
                const auto column = spec->column(QString::fromStdString(it.key()));
                if (!column)
                    throw QuerySyntaxError(QStringLiteral("PGRST204"), QStringLiteral("Unknown column ") + QString::fromStdString(it.key()));
                names.append(SqliteDb::quoteIdentifier(column->name));
                marks.append(QStringLiteral("?"));
                // IS rather than = because NULL = NULL is not true in SQL. With =, a keyless row
                // holding a null would never be found and would be added again at every start.
                same.append(SqliteDb::quoteIdentifier(column->name) + QStringLiteral(" IS ?"));
                params.append(toSql(*column, it.value()));
            }
            if (keyed) {
                // REPLACE deletes the rows that collide on a key and inserts a new one, so columns
                // missing from the seed do not keep their old values.
                _context.db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)").arg(tableName, names.join(','), marks.join(',')),
                                 params);
                continue;
            }
            // The values are bound twice, first for the SELECT and then for the comparison.
            // {"id":1,"title":null} gives two marks in each place and binds 1, null, 1, null. Only
            // the columns named in the seed are compared.
            _context.db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)")
                                 .arg(tableName, names.join(','), marks.join(','), same.join(QStringLiteral(" AND "))),
                             params + params);
        }
    });
}

// Authentication comes before the hold, so a request that fails it is answered at once even while
// its table is held.
HttpResponse RestEndpoints::handle(const HttpRequest &request, const QString &route)
{
    auto authenticated = _context.authenticate(request);
    if (auto *error = std::get_if<HttpResponse>(&authenticated))
        return *error;
    const Caller caller = std::get<Caller>(authenticated);
    // The lambda copies the request, route and caller because a held request runs after this
    // function has returned. Failures and hidden tables are looked up in answer(), so what counts
    // is their state when the request is served. The key uses the whole route, so a function can
    // be held under "rpc/name".
    return _holds.answer(tableKey(request.method, route), [this, request, route, caller] { return answer(request, route, caller); });
}

// The single place where exceptions become responses, so the code below can throw from inside a
// transaction and leave the status to this function.
HttpResponse RestEndpoints::answer(const HttpRequest &request, const QString &route, const Caller &caller)
{
    try {
        if (route.startsWith(QLatin1String("rpc/")))
            return rpc(request, route.mid(4), caller);
        const auto spec = _tables.constFind(route);
        // Checked before the table's existence, so a failure can also be set for a name that was
        // never registered.
        if (const int status = _tableFailures.value(tableKey(request.method, route)))
            return HttpResponse::error(status, QStringLiteral("test_failure"), QStringLiteral("failed on purpose"));
        // Comes before the test for an unknown table, so a registered table can be made to look
        // missing. Both answer 404, but with different codes.
        if (_hiddenTables.contains(route))
            return HttpResponse::error(404, QStringLiteral("PGRST205"),
                                       QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(route));
        if (spec == _tables.constEnd())
            return HttpResponse::error(404, QStringLiteral("42P01"), QStringLiteral("relation \"%1\" does not exist").arg(route));
        return table(request, *spec, caller);
    } catch (const QuerySyntaxError &error) {
        return HttpResponse::error(400, error.code, error.message);
    } catch (const Refusal &refusal) {
        return refusal.response;
    } catch (const SqlError &error) {
        // registerTable() writes no constraints other than PRIMARY KEY and UNIQUE, so a violation
        // on its tables means a duplicate key.
        if (error.isConstraint())
            return HttpResponse::error(409, QStringLiteral("23505"), QStringLiteral("duplicate key value violates unique constraint"));
        // Other database errors are not the client's doing and go on to the caller of handle().
        throw;
    } catch (const Json::exception &) {
        return HttpResponse::error(400, QStringLiteral("PGRST102"), QStringLiteral("Invalid JSON body"));
    }
}

// Access is decided first, then the query is parsed, then one branch runs per method. The lambdas
// capture locals by reference and must not outlive this call.
HttpResponse RestEndpoints::table(const HttpRequest &request, const TableLayout &spec, const Caller &caller)
{
    SqliteDb &db = _context.db;
    const bool write = request.method != "GET" && request.method != "HEAD";
    if (spec.userOwned && !caller.isUser())
        return HttpResponse::error(401, QStringLiteral("42501"), QStringLiteral("permission denied for table %1").arg(spec.name));
    // Tables that users do not own are read-only over HTTP and get their rows from seedRows().
    // Past this check, a write is to a user-owned table and comes from a user.
    if (!spec.userOwned && write)
        return HttpResponse::error(403, QStringLiteral("42501"), QStringLiteral("permission denied for table %1").arg(spec.name));

    const Select select = parseSelect(spec, request, _context.maxRows);
    const RowFilter filter = parseFilter(request);
    const Prefer prefer = parsePrefer(request);
    const QString tableName = SqliteDb::quoteIdentifier(spec.name);

    QStringList selectedNames;
    for (const ColumnSpec &c : select.columns)
        selectedNames.append(SqliteDb::quoteIdentifier(c.name));
    auto rowsJson = [&](const QList<SqlRow> &rows) {
        Json out = Json::array();
        for (const SqlRow &row : rows) {
            Json object = Json::object();
            for (qsizetype i = 0; i < select.columns.size(); ++i)
                object[select.columns[i].name.toStdString()] = fromSql(select.columns[i], row[i]);
            out.push_back(std::move(object));
        }
        return out;
    };
    // Does not check the owner, so the rowids must come from matchingRowids() or from rows this
    // request wrote itself. One query per rowid keeps the answer in the order of the list, and a
    // rowid without a row adds nothing.
    auto rowsByRowid = [&](const QList<qint64> &rowids) {
        QList<SqlRow> rows;
        for (qint64 rowid : rowids) {
            const auto found = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectedNames.join(','), tableName), {rowid});
            rows.append(found);
        }
        return rows;
    };
    // The rows this caller may touch that match the filters.
    auto matchingRowids = [&]() {
        // The marks are positional: the filter adds its values first, and the user id must follow
        // them as its condition does in the text. The filter has to yield a condition even when it
        // is empty, since AND is appended straight after it.
        QList<SqlValue> params;
        QString where = filter.toSql(spec, params);
        if (spec.userOwned) {
            where += QStringLiteral(" AND \"user_id\" = ?");
            params.append(caller.userId);
        }
        QList<qint64> rowids;
        for (const SqlRow &row : db.query(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(tableName, where), params))
            rowids.append(std::get<qint64>(row[0]));
        return rowids;
    };
    // Each write ends with this: past what one account may store, it is undone.
    auto requireRoomForCaller = [&] {
        // The bound applies to each table separately, and 0 or less switches it off. DELETE does
        // not run this check, so a full account can still free space.
        const qint64 bound = _context.maxAccountTableBytes;
        if (!spec.userOwned || bound <= 0)
            return;
        QStringList sizes;
        // The cast makes length() count bytes instead of characters: in a UTF-8 database "é"
        // counts 2, and the integer 1234 counts the 4 digits of its text. The COALESCE lets a NULL
        // count 0; without it, one NULL column would drop the whole row from the sum.
        for (const ColumnSpec &c : spec.columns)
            sizes.append(QStringLiteral("COALESCE(length(CAST(%1 AS BLOB)), 0)").arg(SqliteDb::quoteIdentifier(c.name)));
        // SUM over no rows is NULL, so the outer COALESCE is what lets the result be read as an
        // integer.
        const auto stored = db.query(
            QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE \"user_id\" = ?").arg(sizes.join(QStringLiteral(" + ")), tableName),
            {caller.userId});
        // The sum is taken after the write and reaching the bound exactly is allowed. It must run
        // inside the transaction, since the throw is what undoes the write.
        if (std::get<qint64>(stored[0][0]) > bound)
            throw Refusal{HttpResponse::error(413, QStringLiteral("account_storage_full"),
                                              QStringLiteral("This account's %1 hold more than %2 bytes").arg(spec.name).arg(bound))};
    };
    // Without return=representation the body is empty: 201 stays 201, and the 200 of an update
    // becomes 204.
    auto written = [&](int status, const QList<qint64> &rowids) {
        return prefer.representation ? HttpResponse::json(status, rowsJson(rowsByRowid(rowids)))
                                     : HttpResponse::empty(status == 201 ? 201 : 204);
    };

    if (request.method == "GET" || request.method == "HEAD") {
        QList<SqlValue> params;
        QString where = filter.toSql(spec, params);
        if (spec.userOwned) {
            where += QStringLiteral(" AND \"user_id\" = ?");
            params.append(caller.userId);
        }
        // All five pieces go in with one arg() call, so a percent mark inside a piece is not taken
        // for a placeholder.
        const auto rows = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4%5")
                                       .arg(selectedNames.join(','), tableName, where, select.orderBy, select.limit),
                                   params);
        Json answered = rowsJson(rows);
        if (!select.embeds.isEmpty())
            attachEmbeds(answered, select.embeds, select.hidden);
        return HttpResponse::json(200, answered);
    }

    if (request.method == "DELETE") {
        return db.transaction([&] {
            const QList<qint64> rowids = matchingRowids();
            // The rows are read before they are deleted, as nothing is left to answer with
            // afterwards.
            const QList<SqlRow> before = prefer.representation ? rowsByRowid(rowids) : QList<SqlRow>();
            for (qint64 rowid : rowids)
                db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tableName), {rowid});
            return prefer.representation ? HttpResponse::json(200, rowsJson(before)) : HttpResponse::empty(204);
        });
    }

    // Parsed only here because GET, HEAD and DELETE do not use a body.
    const Json body = parseJsonBody(request.body);
    auto checkRow = [&](const Json &row) {
        if (!row.is_object())
            throw QuerySyntaxError(QStringLiteral("PGRST102"), QStringLiteral("Rows must be objects"));
        for (auto it = row.begin(); it != row.end(); ++it) {
            // Inserts and upserts dereference spec.column() for each key without a test, so
            // unknown names have to be stopped here.
            if (!spec.column(QString::fromStdString(it.key())))
                throw QuerySyntaxError(QStringLiteral("PGRST204"),
                                       QStringLiteral("Could not find the '%1' column of '%2'").arg(QString::fromStdString(it.key()), spec.name));
        }
        // A new row must name the caller as its owner: leaving user_id out is refused just as
        // another user's id is. contains() has to come first, since reading a missing key of a
        // const object is undefined.
        if (spec.userOwned && (!row.contains("user_id") || row["user_id"] != Json(caller.userId.toStdString())))
            throw Refusal{rlsViolation(spec)};
    };
    // Appends one value per "= ?" in the same order, so the caller must add the rowid after this
    // call. {"title":"A"} for rowid 7 binds "A", then 7. The keys must already be known columns
    // and the row must not be empty.
    auto setClause = [&](const Json &row, QList<SqlValue> &params) {
        QStringList sets;
        for (auto it = row.begin(); it != row.end(); ++it) {
            const ColumnSpec column = *spec.column(QString::fromStdString(it.key()));
            sets.append(SqliteDb::quoteIdentifier(column.name) + QStringLiteral(" = ?"));
            params.append(toSql(column, it.value()));
        }
        return sets.join(QStringLiteral(", "));
    };

    if (request.method == "PATCH") {
        if (!body.is_object())
            throw QuerySyntaxError(QStringLiteral("PGRST102"), QStringLiteral("The update must be an object"));
        return db.transaction([&] {
            // An update may leave user_id out, unlike an insert, but it may not hand the row to
            // another user.
            if (spec.userOwned && body.contains("user_id") && body["user_id"] != Json(caller.userId.toStdString()))
                throw Refusal{rlsViolation(spec)};
            // The rowids are fixed before the update, because the update may change a filtered
            // column. After setting status to "sent" where it was "draft", the same filter would
            // find none of the changed rows.
            const QList<qint64> rowids = matchingRowids();
            // An empty object would leave nothing after SET, which is a syntax error. It changes
            // nothing, and the matching rows still count as written.
            if (!body.empty()) {
                // Checked before the loop over the rows, so an unknown column is an error even
                // when no row matches.
                for (auto it = body.begin(); it != body.end(); ++it)
                    if (!spec.column(QString::fromStdString(it.key())))
                        throw QuerySyntaxError(QStringLiteral("PGRST204"), QStringLiteral("Unknown column"));
                for (qint64 rowid : rowids) {
                    QList<SqlValue> params;
                    const QString sets = setClause(body, params);
                    params.append(rowid);
                    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tableName, sets), params);
                }
            }
            requireRoomForCaller();
            return written(200, rowids);
        });
    }

    if (request.method != "POST")
        return HttpResponse::error(405, QStringLiteral("PGRST117"), QStringLiteral("Unsupported method"));

    const Json rows = body.is_array() ? body : Json::array({body});
    // Without either preference a duplicate is not looked up; the INSERT hits the constraint and
    // answer() turns that into 409.
    const bool upsert = prefer.mergeDuplicates || prefer.ignoreDuplicates;
    QStringList conflict = request.queryValue(QStringLiteral("on_conflict")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Without on_conflict the primary key decides what a duplicate is. If the table has none
    // either, the rows are simply inserted.
    if (conflict.isEmpty())
        conflict = spec.primaryKey;
    // The lookup below dereferences these columns, so they have to exist.
    for (const QString &c : conflict)
        if (!spec.column(c))
            throw QuerySyntaxError(QStringLiteral("42703"), QStringLiteral("column %1 does not exist").arg(c));
    // The whole batch is one transaction: if the third row is refused, the first two are undone as
    // well.
    return db.transaction([&] {
        QList<qint64> rowids;
        for (const Json &row : rows) {
            checkRow(row);
            if (upsert && !conflict.isEmpty()) {
                QStringList where;
                QList<SqlValue> keyParams;
                // Another user's row is invisible to this caller: it never matches.
                for (const QString &c : spec.ownersKey(conflict)) {
                    where.append(SqliteDb::quoteIdentifier(c) + QStringLiteral(" IS ?"));
                    // A key column missing from the row is looked up as null, and the IS above
                    // lets that match a stored NULL.
                    keyParams.append(toSql(*spec.column(c), row.value(c.toStdString(), Json())));
                }
                // Runs for each row after the ones before it were written, so a later row of the
                // batch finds an earlier one with the same key and updates it instead of failing.
                const auto existing = db.query(QStringLiteral("SELECT rowid FROM %1 WHERE %2")
                                                   .arg(tableName, where.join(QStringLiteral(" AND "))),
                                               keyParams);
                if (!existing.isEmpty()) {
                    const qint64 rowid = std::get<qint64>(existing[0][0]);
                    // A row that may not replace the stored one is skipped without an error: the
                    // request still answers 201, and the row is missing from the representation.
                    if (spec.laterWins && !mayReplaceStoredRow(storedVersion(db, spec, rowid), row))
                        continue;
                    // With both preferences sent, ignoring wins. The stored row stays as it is and
                    // is not part of the answer.
                    if (!prefer.ignoreDuplicates) {
                        QList<SqlValue> params;
                        const QString sets = setClause(row, params);
                        params.append(rowid);
                        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tableName, sets), params);
                        rowids.append(rowid);
                    }
                    continue;
                }
            }
            QStringList names;
            QStringList marks;
            QList<SqlValue> params;
            for (auto it = row.begin(); it != row.end(); ++it) {
                const ColumnSpec column = *spec.column(QString::fromStdString(it.key()));
                names.append(SqliteDb::quoteIdentifier(column.name));
                marks.append(QStringLiteral("?"));
                params.append(toSql(column, it.value()));
            }
            db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tableName, names.join(','), marks.join(',')), params);
            // Read straight after the INSERT, because the next insert on the connection changes
            // it.
            rowids.append(std::get<qint64>(db.query(QStringLiteral("SELECT last_insert_rowid()"))[0][0]));
        }
        // Measured once after the batch, so updates that shrink rows can make room for inserts in
        // the same request.
        requireRoomForCaller();
        return written(201, rowids);
    });
}

// Opens no transaction itself, so a function that needs several writes to succeed together must
// start its own.
HttpResponse RestEndpoints::rpc(const HttpRequest &request, const QString &name, const Caller &caller)
{
    const auto function = _functions.constFind(name);
    if (function == _functions.constEnd())
        return HttpResponse::error(404, QStringLiteral("PGRST202"), QStringLiteral("Could not find the function public.%1").arg(name));
    // An empty body counts as a call without parameters, while a JSON array or a plain value is
    // refused.
    const Json params = request.body.isEmpty() ? Json::object() : parseJsonBody(request.body);
    if (!params.is_object())
        throw QuerySyntaxError(QStringLiteral("PGRST102"), QStringLiteral("Parameters must be an object"));
    return (*function)(_context, caller, params);
}

// Runs one lookup per row and embed: 50 rows with 2 embeds take up to 100 queries. Each row must
// still hold its link columns, which parseSelect() has made sure of.
void RestEndpoints::attachEmbeds(Json &rows, const QList<QPair<TableEmbed, EmbedRequest>> &embeds,
                                 const QSet<QString> &hidden)
{
    for (const auto &[link, request] : embeds) {
        const auto target = _tables.constFind(link.target);
        if (target == _tables.cend())
            throw QuerySyntaxError(QStringLiteral("PGRST200"), QStringLiteral("no table %1").arg(link.target));
        QList<ColumnSpec> columns;
        for (const QString &name : request.columns) {
            const auto column = target->column(name);
            if (!column)
                throw QuerySyntaxError(QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(link.target, name));
            columns.append(*column);
        }
        // An embed without column names shows all columns of the target table.
        if (columns.isEmpty())
            columns = target->columns;
        QStringList names;
        for (const ColumnSpec &c : columns)
            names.append(SqliteDb::quoteIdentifier(c.name));
        // value() throws when the target lacks the column, so a link in a layout must name a
        // column that exists.
        const ColumnSpec key = target->column(link.targetColumn).value();
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                .arg(names.join(','), SqliteDb::quoteIdentifier(link.target),
                                     SqliteDb::quoteIdentifier(link.targetColumn));
        for (Json &row : rows) {
            const Json &value = row[link.column.toStdString()];
            // Stays null when the link is null or no target row matches, and the client then sees
            // null under the embed's name.
            Json linked;
            if (!value.is_null()) {
                const QList<SqlRow> found = _context.db.query(sql, {toSql(key, value)});
                if (!found.isEmpty()) {
                    linked = Json::object();
                    for (qsizetype i = 0; i < columns.size(); ++i)
                        linked[columns[i].name.toStdString()] = fromSql(columns[i], found.first()[i]);
                }
            }
            row[request.name.toStdString()] = std::move(linked);
        }
        // Drops the rows whose embed came out null. This happens before the next embed is handled,
        // so no lookups are spent on rows already gone.
        if (request.inner) {
            const std::string name = request.name.toStdString();
            Json kept = Json::array();
            for (Json &row : rows)
                if (!row[name].is_null())
                    kept.push_back(std::move(row));
            rows = std::move(kept);
        }
    }
    // Waits until all embeds are done because two of them may share a link column. Erased earlier,
    // it would read as null for the second embed.
    for (Json &row : rows)
        for (const QString &column : hidden)
            row.erase(column.toStdString());
}

} // namespace lectorio::local
