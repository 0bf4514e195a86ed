#pragma once

// The sync of the two personal link stores through the synced rows: the
// store's records merged with the collection at load, on every resume and
// after each change. A store gives `refs`, `syncFromRemote`, `_applyMerged`
// and `kCollection`; its records give `id`, `createdAt`, `fromJson` and `toJson`.

#include "services/sync/user_row_sync_objects.h"
#include "services/sync/user_row_sync_refresh.h"
#include "utils/async.h"

#include <QPointer>

namespace lectorio {

template <typename Store> QCoro::Task<> syncPersonalLinksIfAlive(QPointer<Store> store)
{
    if (store)
        co_await store->syncFromRemote();
}

template <typename Store, typename Record>
QCoro::Task<> applyMergedPersonalLinks(QPointer<Store> store, QList<Record> merged)
{
    if (store)
        co_await store->_applyMerged(std::move(merged));
}

// Registers the store's refresh and starts one sync. Not a coroutine, nor
// called with lambdas built in one: those are not safe with this compiler.
template <typename Store> void startPersonalLinksSync(Store *store)
{
    const QPointer<Store> self(store);
    UserRowSyncRefresh::registerRefresh(Store::kCollection, [self] { return syncPersonalLinksIfAlive(self); });
    startDetached(syncPersonalLinksIfAlive(self));
}

template <typename Store, typename Record> QCoro::Task<> syncPersonalLinksFromRemote(Store *store)
{
    const QPointer<Store> self(store);
    return syncObjectCollection<Record>(
        [self](QList<Record> merged) { return applyMergedPersonalLinks<Store, Record>(self, std::move(merged)); },
        Store::kCollection, [self] { return self ? self->refs() : QList<Record>(); },
        [](const Json &json) { return Record::fromJson(json); }, [](const Record &record) { return record.id; },
        [](const Record &record) { return record.toJson(); }, [](const Record &record) { return record.createdAt; });
}

} // namespace lectorio
