/*
 * Reconciles a local reference list with its remote rows through the caller's callbacks, holding
 * no list of its own.
 */
#include "features/confessions/application/confession_ref_sync.h"

#include "features/confessions/application/confession_refs.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "utils/async.h"

#include <QDateTime>
#include <QSet>

namespace lectorio {

QCoro::Task<> syncConfessionRefList(ConfessionRefListSync sync)
{
    const QString ns = UserSession::currentNamespace();
    const auto rows = co_await UserRowSync::fetchAll(sync.collection);
    // The user or the store may have changed while the fetch was suspended, so stillCurrent has to
    // be asked before readLocal or applyMerged is called.
    if (!rows || !sync.stillCurrent() || UserSession::currentNamespace() != ns)
        co_return;
    auto [changed, merged] = mergeSyncedRefList(sync.readLocal(), *rows);
    if (changed)
        sync.applyMerged(sanitizeConfessionRefs(merged));
    // Tombstones count as fetched too, so a reference deleted remotely is not pushed again as a
    // new row.
    QSet<QString> fetchedIds;
    for (const SyncedRow &row : *rows)
        fetchedIds.insert(row.id);
    const QDateTime now = QDateTime::currentDateTime();
    QList<SyncedRow> outgoing;
    // Read afresh, because applyMerged may have replaced the list.
    for (const QString &ref : sync.readLocal())
        if (!fetchedIds.contains(ref))
            outgoing.append(SyncedRow{ref, Json::object(), now, std::nullopt});
    co_await UserRowSync::upsertAll(sync.collection, std::move(outgoing));
}

} // namespace lectorio
