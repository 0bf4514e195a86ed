#include "services/sync/user_row_sync.h"

#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "services/sync/later_wins_upsert.h"
#include "services/sync/user_row_sync_refresh.h"
#include "utils/async.h"
#include "utils/iso_date_time.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

const QString kTable = QStringLiteral("user_synced_rows");
const QStringList kConflict{QStringLiteral("user_id"), QStringLiteral("collection"), QStringLiteral("id")};

QString tag(const QString &collection) { return QStringLiteral("[RowSync:") + collection + QStringLiteral("] "); }

std::optional<QDateTime> localTimeAt(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || !it->is_string())
        return std::nullopt;
    const auto moment = parseIso8601(json::toQString(*it));
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->toLocalTime();
}

QString utcText(const QDateTime &moment) { return toIso8601String(moment.toUTC()); }

// Rows the backend holds in a later state stay as they are there; the
// collection's own pull brings that state here.
QCoro::Task<> pushUnlessChangedLater(BackendClient &client, QString collection, Json rows)
{
    const QStringList refused = co_await upsertUnlessChangedLater(client, kTable, std::move(rows), kConflict, QStringLiteral("id"));
    if (refused.isEmpty())
        co_return;
    qInfo().noquote() << tag(collection) + QStringLiteral("%1 row(s) changed later on the backend; pulling").arg(refused.size());
    co_await UserRowSyncRefresh::refreshCollection(collection);
}

} // namespace

namespace {

Json liveRow(const QString &collection, const QString &id, Json data, const QDateTime &updatedAt)
{
    return UserRowSync::_row(collection, SyncedRow{id, std::move(data), updatedAt, std::nullopt});
}

} // namespace

BackendClient *UserRowSync::_signedInClientOrNull()
{
    try {
        if (!SupabaseService::instance().isInitialized())
            return nullptr;
        BackendClient &client = SupabaseService::instance().client();
        return client.auth().currentSession() ? &client : nullptr;
    } catch (const std::exception &) {
        return nullptr;
    }
}

Json UserRowSync::_row(const QString &collection, const SyncedRow &row)
{
    Json out = Json::object();
    out["collection"] = collection;
    out["id"] = row.id;
    out["data"] = row.data.is_object() ? row.data : Json::object();
    out["updated_at"] = utcText(row.updatedAt);
    out["deleted_at"] = nullptr;
    return out;
}

SyncedRow UserRowSync::_fromBackend(const Json &row)
{
    SyncedRow out;
    out.id = json::requireString(row, "id");
    if (const auto it = row.find("data"); it != row.end() && it->is_object())
        out.data = *it;
    out.updatedAt = localTimeAt(row, "updated_at").value_or(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));
    out.deletedAt = localTimeAt(row, "deleted_at");
    return out;
}

QCoro::Task<std::optional<QList<SyncedRow>>> UserRowSync::fetchAll(QString collection)
{
    BackendClient *client = _signedInClientOrNull();
    if (!client)
        co_return std::nullopt;
    try {
        const Json rows = co_await client->from(kTable)
                              .select()
                              .eq(QStringLiteral("user_id"), client->auth().currentUserId())
                              .eq(QStringLiteral("collection"), collection)
                              .execute();
        qInfo().noquote() << tag(collection) + QStringLiteral("pull OK: %1 rows").arg(rows.size());
        QList<SyncedRow> out;
        out.reserve(qsizetype(rows.size()));
        for (const Json &row : rows)
            out.append(_fromBackend(row));
        co_return out;
    } catch (...) {
        qWarning().noquote() << tag(collection) + QStringLiteral("fetchAll failed: ") + describeException(std::current_exception());
        co_return std::nullopt;
    }
}

QCoro::Task<> UserRowSync::upsertAll(QString collection, QList<SyncedRow> rows)
{
    BackendClient *client = _signedInClientOrNull();
    if (!client || rows.isEmpty())
        co_return;
    Json body = Json::array();
    for (const SyncedRow &row : std::as_const(rows))
        body.push_back(_row(collection, row));
    try {
        co_await pushUnlessChangedLater(*client, collection, std::move(body));
        qInfo().noquote() << tag(collection) + QStringLiteral("push OK: %1 rows").arg(rows.size());
    } catch (...) {
        qWarning().noquote() << tag(collection) + QStringLiteral("pushAll(%1) failed: ").arg(rows.size())
                + describeException(std::current_exception());
    }
}

QCoro::Task<> UserRowSync::upsert(QString collection, Json data, QString id, QDateTime updatedAt)
{
    BackendClient *client = _signedInClientOrNull();
    if (!client)
        co_return;
    // Built before the await: g++ 12 destroys a braced temporary inside a
    // co_await expression twice.
    const Json row = liveRow(collection, id, std::move(data), updatedAt);
    try {
        co_await pushUnlessChangedLater(*client, collection, row);
    } catch (...) {
        qWarning().noquote() << tag(collection) + QStringLiteral("upsert(%1) failed: ").arg(id)
                + describeException(std::current_exception());
    }
}

QCoro::Task<> UserRowSync::tombstone(QString collection, QString id)
{
    BackendClient *client = _signedInClientOrNull();
    if (!client)
        co_return;
    const QString now = utcText(QDateTime::currentDateTimeUtc());
    Json row = Json::object();
    row["collection"] = collection;
    row["id"] = id;
    row["updated_at"] = now;
    row["deleted_at"] = now;
    try {
        co_await pushUnlessChangedLater(*client, collection, std::move(row));
    } catch (...) {
        qWarning().noquote() << tag(collection) + QStringLiteral("tombstone(%1) failed: ").arg(id)
                + describeException(std::current_exception());
    }
}

std::pair<bool, QStringList> mergeSyncedRefList(const QStringList &localIds, const QList<SyncedRow> &rows)
{
    QList<SyncedRow> live;
    QSet<QString> tombstoned;
    for (const SyncedRow &row : rows) {
        if (row.deletedAt)
            tombstoned.insert(row.id);
        else
            live.append(row);
    }
    std::stable_sort(live.begin(), live.end(),
                     [](const SyncedRow &a, const SyncedRow &b) { return a.updatedAt > b.updatedAt; });
    const QSet<QString> local(localIds.cbegin(), localIds.cend());
    QStringList merged;
    for (const SyncedRow &row : std::as_const(live))
        if (!local.contains(row.id))
            merged.append(row.id);
    for (const QString &id : localIds)
        if (!tombstoned.contains(id))
            merged.append(id);
    return {merged != localIds, merged};
}

} // namespace lectorio
