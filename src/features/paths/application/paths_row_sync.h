#pragma once

// What the path and trivia progress stores share in their sync: after the
// merge, each local value newer than the server's copy, or holding more than
// it, goes back; a save that fails keeps the values in memory for the backend
// and the next write.

#include "features/paths/application/paths_keyed_entries.h"
#include "services/sync/user_row_sync.h"
#include "utils/json.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The server's copy of a row: its stamp in epoch milliseconds and, for a live row, its data.
struct ServerRowCopy {
    qint64 stamp = -1;
    std::optional<Json> liveData;
};
using ServerRowCopies = QHash<QString, ServerRowCopy>;

// The server's copy of each row, by row id.
[[nodiscard]] ServerRowCopies serverRowCopies(const QList<SyncedRow> &rows);

// Whether the server's data reads as `value`; data that cannot be read does not.
template <typename T> bool serverDataReadsAs(const Json &data, const T &value)
{
    try {
        return T::fromJson(data) == value;
    } catch (const JsonError &) {
        return false;
    }
}

// Adds the value's row when it is newer than the server's copy (or the server
// has none), or as new while holding more: a merge of copies stamped alike
// keeps the best of both, which the server's copy lacks.
template <typename T>
void appendIfNewer(QList<SyncedRow> &push, const ServerRowCopies &server, const QString &id, const T &value)
{
    const auto copy = server.constFind(id);
    const qint64 stamp = copy == server.constEnd() ? -1 : copy->stamp;
    const bool holdsMore = value.updatedAtMs == stamp && copy->liveData && !serverDataReadsAs(*copy->liveData, value);
    if (value.updatedAtMs > stamp || holdsMore)
        push.append({id, value.toJson(), QDateTime::fromMSecsSinceEpoch(value.updatedAtMs), std::nullopt});
}

// The same for each entry, its row named rowPrefix + key.
template <typename T>
void appendNewerEntries(QList<SyncedRow> &push, const ServerRowCopies &server, const PathsKeyedEntries<T> &entries,
                        const QString &rowPrefix = QString())
{
    for (const auto &[key, value] : entries)
        appendIfNewer(push, server, rowPrefix + key, value);
}

// Sends the rows, when there are any.
QCoro::Task<> upsertPathsRows(QString collection, QList<SyncedRow> push);

// Runs the save; a failure is logged under the tag and passes on no further.
void savePathsProgress(const QString &logTag, const std::function<void()> &save);

} // namespace lectorio
