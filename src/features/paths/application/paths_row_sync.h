#pragma once

// What the path and trivia progress stores share in their sync: after the
// merge, each local value newer than the server's copy goes back; a save that
// fails keeps the values in memory for the backend and the next write.

#include "features/paths/application/paths_keyed_entries.h"
#include "services/sync/user_row_sync.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// The server's stamp of each row, in epoch milliseconds, by row id.
[[nodiscard]] QHash<QString, qint64> serverRowStamps(const QList<SyncedRow> &rows);

// Adds the value's row when it is newer than the server's copy (or the server has none).
template <typename T>
void appendIfNewer(QList<SyncedRow> &push, const QHash<QString, qint64> &serverStamps, const QString &id, const T &value)
{
    if (value.updatedAtMs > serverStamps.value(id, -1))
        push.append({id, value.toJson(), QDateTime::fromMSecsSinceEpoch(value.updatedAtMs), std::nullopt});
}

// The same for each entry, its row named rowPrefix + key.
template <typename T>
void appendNewerEntries(QList<SyncedRow> &push, const QHash<QString, qint64> &serverStamps,
                        const PathsKeyedEntries<T> &entries, const QString &rowPrefix = QString())
{
    for (const auto &[key, value] : entries)
        appendIfNewer(push, serverStamps, rowPrefix + key, value);
}

// Sends the rows, when there are any.
QCoro::Task<> upsertPathsRows(QString collection, QList<SyncedRow> push);

// Runs the save; a failure is logged under the tag and passes on no further.
void savePathsProgress(const QString &logTag, const std::function<void()> &save);

} // namespace lectorio
