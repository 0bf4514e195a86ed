/*
 * Indexes the server's rows for the stamp comparison that picks what to send back, sends the
 * picked rows, and keeps a failed save from reaching the caller.
 */
#include "features/paths/application/paths_row_sync.h"

#include "utils/async.h"

#include <QDebug>

#include <exception>

namespace lectorio {

ServerRowCopies serverRowCopies(const QList<SyncedRow> &rows)
{
    ServerRowCopies copies;
    // A deleted row keeps its stamp but has no data, so a local value stamped alike is not sent
    // over the deletion; only a newer one is.
    for (const SyncedRow &row : rows)
        copies.insert(row.id, {row.updatedAt.toMSecsSinceEpoch(), row.deletedAt ? std::nullopt : std::optional<Json>(row.data)});
    return copies;
}

QCoro::Task<> upsertPathsRows(QString collection, QList<SyncedRow> push)
{
    if (!push.isEmpty())
        co_await UserRowSync::upsertAll(collection, std::move(push));
}

void savePathsProgress(const QString &logTag, const std::function<void()> &save)
{
    try {
        save();
    } catch (...) {
        qWarning().noquote() << logTag + QStringLiteral("could not write the progress: ")
                + describeException(std::current_exception());
    }
}

} // namespace lectorio
