#include "features/paths/application/paths_row_sync.h"

#include "utils/async.h"

#include <QDebug>

#include <exception>

namespace lectorio {

QHash<QString, qint64> serverRowStamps(const QList<SyncedRow> &rows)
{
    QHash<QString, qint64> stamps;
    for (const SyncedRow &row : rows)
        stamps.insert(row.id, row.updatedAt.toMSecsSinceEpoch());
    return stamps;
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
