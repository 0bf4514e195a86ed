#pragma once

// The gateway to user_synced_rows, where small per-user collections keep one
// row per item. Nothing here throws: without a session it does nothing, and
// backend failures are logged and swallowed. A row the backend holds in a
// later state (or as a later tombstone) stays as it is there, and the
// collection's registered refresh pulls it.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace lectorio {

class BackendClient;

struct SyncedRow final {
    QString id;
    // The item; an empty object when the row has none.
    Json data = Json::object();
    // Local time.
    QDateTime updatedAt;
    // Local time; none for a live row.
    std::optional<QDateTime> deletedAt;
};

class UserRowSync final {
public:
    UserRowSync() = delete;

    // Every row of the collection, tombstones included; none when signed out
    // or on any failure.
    static QCoro::Task<std::optional<QList<SyncedRow>>> fetchAll(QString collection);
    // One request with every row, each made live. Nothing for no rows.
    static QCoro::Task<> upsertAll(QString collection, QList<SyncedRow> rows);
    static QCoro::Task<> upsert(QString collection, Json data, QString id, QDateTime updatedAt);
    static QCoro::Task<> tombstone(QString collection, QString id);

    // The backend client when it is initialised and has a session.
    [[nodiscard]] static BackendClient *_signedInClientOrNull();
    [[nodiscard]] static Json _row(const QString &collection, const SyncedRow &row);
    // Reads a fetched row; a missing or unreadable update time is 1 January
    // 2000, 00:00 local time.
    [[nodiscard]] static SyncedRow _fromBackend(const Json &row);
};

// Live remote ids the local list lacks (newest first), then the local ids that
// no tombstone names. Changed when the result differs from `localIds`.
[[nodiscard]] std::pair<bool, QStringList> mergeSyncedRefList(const QStringList &localIds, const QList<SyncedRow> &rows);

} // namespace lectorio
