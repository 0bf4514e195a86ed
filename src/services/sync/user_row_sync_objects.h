#pragma once

// Merge and sync of collections of JSON objects kept as user_synced_rows.
// Local content wins: a live remote row never replaces a local item.

#include "services/sync/user_row_sync.h"
#include "services/session/user_session.h"
#include "utils/async.h"

#include <QSet>

#include <functional>

namespace lectorio {

// Local items minus the tombstoned ones, then the items of live rows that are
// new here (rows whose data cannot be read are skipped). Changed when the set
// of ids differs from the local one.
template <typename T>
std::pair<bool, QList<T>> mergeSyncedObjects(const QList<T> &localItems, const QList<SyncedRow> &rows,
                                             const std::function<T(const Json &)> &fromJson,
                                             const std::function<QString(const T &)> &idOf)
{
    QSet<QString> tombstoned;
    for (const SyncedRow &row : rows)
        if (row.deletedAt)
            tombstoned.insert(row.id);
    QList<T> merged;
    QSet<QString> localIds;
    for (const T &item : localItems) {
        localIds.insert(idOf(item));
        if (!tombstoned.contains(idOf(item)))
            merged.append(item);
    }
    QSet<QString> mergedIds;
    for (const T &item : std::as_const(merged))
        mergedIds.insert(idOf(item));
    for (const SyncedRow &row : rows) {
        if (row.deletedAt || localIds.contains(row.id) || mergedIds.contains(row.id))
            continue;
        try {
            T item = fromJson(row.data);
            mergedIds.insert(row.id);
            merged.append(std::move(item));
        } catch (const std::exception &) {
            // Unreadable remote data is skipped; the local list stays whole.
        }
    }
    return {mergedIds != localIds, merged};
}

// Fetches the collection, merges it into the local list (applying the result
// when it changed) and uploads, without waiting, the local items the backend
// has never seen. Stops when the user changed during the fetch.
template <typename T>
QCoro::Task<> syncObjectCollection(std::function<QCoro::Task<>(QList<T>)> applyMerged, QString collection,
                                   std::function<QList<T>()> readLocal, std::function<T(const Json &)> fromJson,
                                   std::function<QString(const T &)> idOf, std::function<Json(const T &)> toJson,
                                   std::function<QDateTime(const T &)> updatedAtOf)
{
    const QString ns = UserSession::currentNamespace();
    const auto rows = co_await UserRowSync::fetchAll(collection);
    if (!rows || UserSession::currentNamespace() != ns)
        co_return;
    auto [changed, merged] = mergeSyncedObjects<T>(readLocal(), *rows, fromJson, idOf);
    if (changed)
        co_await applyMerged(std::move(merged));
    if (UserSession::currentNamespace() != ns)
        co_return;
    QSet<QString> remoteIds;
    for (const SyncedRow &row : *rows)
        remoteIds.insert(row.id);
    QList<SyncedRow> outgoing;
    for (const T &item : readLocal())
        if (!remoteIds.contains(idOf(item)))
            outgoing.append(SyncedRow{idOf(item), toJson(item), updatedAtOf(item), std::nullopt});
    startDetached(UserRowSync::upsertAll(collection, std::move(outgoing)));
}

} // namespace lectorio
