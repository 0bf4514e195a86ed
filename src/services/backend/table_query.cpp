/*
 * Builds one table request from chained calls and sends it. The calls only record state: filter(),
 * or_() and order() add to what is there, the others replace it, and the last of insert(),
 * upsert(), update() and remove() decides the method. execute() hands a copy to run(), which
 * builds the body, headers and URL from it, sends them and returns the rows. Failures arrive as a
 * BackendError when the task is awaited.
 */
#include "services/backend/table_query.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "utils/uri_encoding.h"

#include <QUrl>

namespace lectorio {
namespace {

const char *kUserIdColumn = "user_id";

} // namespace

TableQuery::TableQuery(BackendClient &client, QString table) : _client(&client), _table(std::move(table)) {}

TableQuery &TableQuery::select(const QString &columns)
{
    _select = columns;
    return *this;
}

TableQuery &TableQuery::insert(Json rows)
{
    _method = Method::Insert;
    _body = std::move(rows);
    return *this;
}

TableQuery &TableQuery::upsert(Json rows, const QStringList &onConflict, bool ignoreDuplicates)
{
    _method = Method::Upsert;
    _body = std::move(rows);
    _onConflict = onConflict;
    _ignoreDuplicates = ignoreDuplicates;
    return *this;
}

TableQuery &TableQuery::update(Json values)
{
    _method = Method::Update;
    _body = std::move(values);
    return *this;
}

TableQuery &TableQuery::remove()
{
    // Only the filters narrow which rows go, so they must be set before execute().
    _method = Method::Delete;
    return *this;
}

TableQuery &TableQuery::filter(const Filter &filter)
{
    // A list and not a map, so that two conditions on one column, such as gte 3 and lt 9, both
    // reach the query.
    _filters.append(qMakePair(filter.column(), filter.operand()));
    return *this;
}

TableQuery &TableQuery::eq(const QString &c, const FilterValue &v) { return filter(Filter::eq(c, v)); }
TableQuery &TableQuery::neq(const QString &c, const FilterValue &v) { return filter(Filter::neq(c, v)); }
TableQuery &TableQuery::gt(const QString &c, const FilterValue &v) { return filter(Filter::gt(c, v)); }
TableQuery &TableQuery::gte(const QString &c, const FilterValue &v) { return filter(Filter::gte(c, v)); }
TableQuery &TableQuery::lt(const QString &c, const FilterValue &v) { return filter(Filter::lt(c, v)); }
TableQuery &TableQuery::lte(const QString &c, const FilterValue &v) { return filter(Filter::lte(c, v)); }
TableQuery &TableQuery::like(const QString &c, const QString &pattern) { return filter(Filter::like(c, pattern)); }
TableQuery &TableQuery::is(const QString &c, IsValue v) { return filter(Filter::is(c, v)); }
TableQuery &TableQuery::in(const QString &c, const QStringList &values) { return filter(Filter::in(c, values)); }

TableQuery &TableQuery::or_(const QList<Filter> &anyOf)
{
    QStringList parts;
    for (const Filter &f : anyOf)
        parts.append(f.inGroup());
    // The whole group becomes one filter under the key "or": parts a and b give the value (a,b).
    _filters.append(qMakePair(QStringLiteral("or"), QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')')));
    return *this;
}

TableQuery &TableQuery::order(const QString &column, bool ascending, NullsOrder nulls)
{
    // Builds terms such as "title.desc.nullslast". They are sent in call order, so the first
    // column sorts first; without a NullsOrder of First or Last the server decides where nulls go.
    QString term = column + (ascending ? QStringLiteral(".asc") : QStringLiteral(".desc"));
    if (nulls == NullsOrder::First)
        term += QStringLiteral(".nullsfirst");
    else if (nulls == NullsOrder::Last)
        term += QStringLiteral(".nullslast");
    _order.append(term);
    return *this;
}

TableQuery &TableQuery::limit(int count)
{
    _limit = count;
    return *this;
}

TableQuery &TableQuery::range(int from, int to)
{
    _offset = from;
    // Both ends are included: 20 to 29 gives offset 20 and limit 10. A range that ends before it
    // starts gives limit 0, not a negative one. A later limit() replaces this count but keeps the
    // offset.
    _limit = std::max(0, to - from + 1);
    return *this;
}

TableQuery &TableQuery::asCurrentUser()
{
    _asCurrentUser = true;
    return *this;
}

TableQuery &TableQuery::returning()
{
    _returning = true;
    return *this;
}

QString TableQuery::queryString() const
{
    QStringList items;
    // A read without chosen columns asks for all of them; a write names columns only when select()
    // was called.
    if (!_select.isEmpty())
        items.append(QStringLiteral("select=") + encodeUnreserved(_select));
    else if (_method == Method::Select)
        items.append(QStringLiteral("select=*"));
    // Key and value are encoded separately, so an "&" or "=" inside a value cannot start another
    // parameter.
    for (const auto &[key, value] : _filters)
        items.append(encodeUnreserved(key) + QLatin1Char('=') + encodeUnreserved(value));
    if (!_order.isEmpty())
        items.append(QStringLiteral("order=") + encodeUnreserved(_order.join(QLatin1Char(','))));
    // Tests whether a limit was set, not its value: a limit of 0 is still sent.
    if (_limit)
        items.append(QStringLiteral("limit=%1").arg(*_limit));
    if (_offset)
        items.append(QStringLiteral("offset=%1").arg(*_offset));
    if (_method == Method::Upsert && !_onConflict.isEmpty())
        items.append(QStringLiteral("on_conflict=") + encodeUnreserved(_onConflict.join(QLatin1Char(','))));
    return items.join(QLatin1Char('&'));
}

QByteArray TableQuery::httpMethod() const
{
    switch (_method) {
    case Method::Select:
        return "GET";
    case Method::Insert:
    case Method::Upsert:
        return "POST";
    case Method::Update:
        return "PATCH";
    case Method::Delete:
        return "DELETE";
    }
    return "GET";
}

QByteArray TableQuery::preferHeader() const
{
    QByteArrayList parts;
    // A write asks for its rows back only after returning(). An upsert with returning() that
    // merges duplicates gives "return=representation,resolution=merge-duplicates".
    if (_method != Method::Select)
        parts.append(_returning ? "return=representation" : "return=minimal");
    if (_method == Method::Upsert)
        parts.append(_ignoreDuplicates ? "resolution=ignore-duplicates" : "resolution=merge-duplicates");
    return parts.join(',');
}

Json TableQuery::bodyFor(const QString &userId) const
{
    // Stamps a copy, so the query's own rows never gain the column and would pass the check below
    // again.
    Json body = _body;
    auto stamp = [&](Json &row) {
        if (!row.is_object())
            throw BackendError(400, QStringLiteral("A written row must be a JSON object"));
        // Refused even without asCurrentUser(), so a row can never name its own user.
        if (row.contains(kUserIdColumn))
            throw BackendError(400, QStringLiteral("user_id is taken from the session, not from the row"));
        if (_asCurrentUser)
            row[kUserIdColumn] = userId;
    };
    // Each row of a list is checked before anything is sent, so one bad row stops the whole write.
    // An empty list passes as it is.
    if (body.is_array()) {
        for (Json &row : body)
            stamp(row);
    } else {
        stamp(body);
    }
    return body;
}

// run() takes the query by value: the coroutine owns its copy, and a temporary builder may be gone
// before the answer comes.
QCoro::Task<Json> TableQuery::execute() const { return run(*this); }

QCoro::Task<Json> TableQuery::run(TableQuery query)
{
    if (!query._client)
        throw BackendError(0, QStringLiteral("The backend client is gone"));
    BackendClient &client = *query._client;
    QByteArray body;
    // Only these methods carry a body, so asCurrentUser() has no effect on a read or a delete.
    if (query._method == Method::Insert || query._method == Method::Upsert || query._method == Method::Update) {
        const QString userId = client.auth().currentUserId();
        // Checked before bodyFor(), which would otherwise stamp the rows with an empty id.
        if (query._asCurrentUser && userId.isEmpty())
            throw BackendError::notAuthenticated();
        body = json::dumpUtf8(query.bodyFor(userId));
    }
    HttpHeaders headers = BackendHttp::jsonHeaders();
    if (const QByteArray prefer = query.preferHeader(); !prefer.isEmpty())
        headers.append(qMakePair(QByteArray("Prefer"), prefer));
    // The table name is encoded too, so a slash in it cannot change the path.
    const QUrl url = client.http().endpoint(QStringLiteral("/rest/v1/") + encodeUnreserved(query._table), query.queryString());
    const BackendResponse response = co_await client.sendAuthorized(query.httpMethod(), url, body, headers);
    BackendHttp::ensureOk(response);
    Json rows = response.json();
    // A null answer counts as no rows, so the caller gets an array whenever the call succeeds.
    if (rows.is_null())
        co_return Json::array();
    if (!rows.is_array())
        throw BackendError(response.status, QStringLiteral("The backend answered rows that are not a list"));
    co_return rows;
}

} // namespace lectorio
