#pragma once

// The pull, merge and push of a list of confession references kept as rows
// of user_synced_rows (bookmarks and highlights share it).

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

struct ConfessionRefListSync {
    QString collection;
    // False once the list the pull started from is gone (store reloaded or destroyed).
    std::function<bool()> stillCurrent;
    std::function<QStringList()> readLocal;
    // Takes the merged, sanitised list; writes and notifies.
    std::function<void(QStringList)> applyMerged;
};

// Fetches every row (tombstones included), merges with mergeSyncedRefList
// while the namespace and the list are unchanged, and upserts in one batch
// the local references that no fetched row names. Nothing when the fetch fails.
QCoro::Task<> syncConfessionRefList(ConfessionRefListSync sync);

} // namespace lectorio
