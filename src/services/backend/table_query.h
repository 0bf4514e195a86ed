#pragma once

// A REST query over one table: select with filters, order, limit and range;
// insert; upsert with conflict columns; update and delete with filters.
//
//   co_await client.from("user_devices").select("id,platform").eq("id", id).execute();
//
// execute() copies the query, so the builder may go out of scope while the
// request runs.

#include "services/backend/filter.h"
#include "utils/json.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BackendClient;

// Where rows without a value go in an ordering; Unstated leaves it to the server.
enum class NullsOrder { Unstated, First, Last };

class TableQuery {
public:
    TableQuery(BackendClient &client, QString table);

    TableQuery &select(const QString &columns = QStringLiteral("*"));
    TableQuery &insert(Json rows);
    // `onConflict` names the unique columns; an existing row is merged.
    TableQuery &upsert(Json rows, const QStringList &onConflict, bool ignoreDuplicates = false);
    TableQuery &update(Json values);
    TableQuery &remove();

    TableQuery &eq(const QString &column, const FilterValue &value);
    TableQuery &neq(const QString &column, const FilterValue &value);
    TableQuery &gt(const QString &column, const FilterValue &value);
    TableQuery &gte(const QString &column, const FilterValue &value);
    TableQuery &lt(const QString &column, const FilterValue &value);
    TableQuery &lte(const QString &column, const FilterValue &value);
    TableQuery &like(const QString &column, const QString &pattern);
    TableQuery &is(const QString &column, IsValue value);
    TableQuery &in(const QString &column, const QStringList &values);
    // Rows matching any of the filters.
    TableQuery &or_(const QList<Filter> &anyOf);
    TableQuery &filter(const Filter &filter);

    TableQuery &order(const QString &column, bool ascending = true, NullsOrder nulls = NullsOrder::Unstated);
    TableQuery &limit(int count);
    // Rows from..to, both counted from 0 and included.
    TableQuery &range(int from, int to);

    // Writes set "user_id" of every row to the signed-in user; without a
    // session execute() fails with BackendError::notAuthenticated(). A write
    // row that names user_id itself is refused: it comes from the session only.
    TableQuery &asCurrentUser();
    // Writes answer with the written rows (otherwise an empty array).
    TableQuery &returning();

    [[nodiscard]] QString table() const { return _table; }
    // The percent-encoded query string this query sends.
    [[nodiscard]] QString queryString() const;

    // The rows as a JSON array. Throws BackendError.
    [[nodiscard]] QCoro::Task<Json> execute() const;

private:
    enum class Method { Select, Insert, Upsert, Update, Delete };
    static QCoro::Task<Json> run(TableQuery query);
    [[nodiscard]] QByteArray httpMethod() const;
    [[nodiscard]] QByteArray preferHeader() const;
    [[nodiscard]] Json bodyFor(const QString &userId) const;

    QPointer<BackendClient> _client;
    QString _table;
    Method _method = Method::Select;
    QString _select;
    QList<QPair<QString, QString>> _filters; // key, unencoded value
    QStringList _order;
    std::optional<int> _limit;
    std::optional<int> _offset;
    Json _body;
    QStringList _onConflict;
    bool _ignoreDuplicates = false;
    bool _asCurrentUser = false;
    bool _returning = false;
};

} // namespace lectorio
