#include "features/journal/application/journal_store_sync.h"

#include "features/journal/application/journal_merge.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_sync_service.h"
#include "services/session/user_session.h"
#include "utils/async.h"

namespace lectorio {
namespace {

bool journalStillAt(const QPointer<JournalStore> &store, const QString &key)
{
    return store && store->entriesKey() == key;
}

bool journalKeyIsCurrent(const QString &key) { return key == UserSession::key(QStringLiteral("journal_entries_v1")); }

} // namespace

QCoro::Task<> JournalStoreSync::syncFromRemote(QPointer<JournalStore> store)
{
    if (!store)
        co_return;
    const QString key = store->_entriesKey;
    if (key.isEmpty() || !journalKeyIsCurrent(key))
        co_return;
    // Removals that never reached the backend go first, so their live rows do not return.
    const QStringList pending = store->_pendingDeletes;
    for (const QString &id : pending) {
        const bool deleted = co_await JournalSyncService::softDelete(id);
        if (!journalStillAt(store, key))
            co_return;
        if (!deleted)
            break;
        store->_clearPendingDelete(id);
    }
    std::optional<QList<RemoteJournalEntry>> rows = co_await JournalSyncService::fetchAll();
    if (!journalStillAt(store, key) || !journalKeyIsCurrent(key))
        co_return;
    if (!rows) {
        startDetached(JournalSyncService::pushAll(store->_entries));
        co_return;
    }
    const QSet<QString> pendingNow(store->_pendingDeletes.cbegin(), store->_pendingDeletes.cend());
    const JournalMergeOutcome merged = mergeJournalRows(store->_entries, *rows, pendingNow);
    if (merged.changed) {
        QCoro::Task<> saved = store->_persist();
        store->_notifyChanged();
        co_await std::move(saved);
        if (!journalStillAt(store, key))
            co_return;
    }
    startDetached(JournalSyncService::pushAll(store->_entries));
    co_await _transcriptCatchUp(store, key, merged.keptOverTombstones);
}

QCoro::Task<> JournalStoreSync::_transcriptCatchUp(QPointer<JournalStore> store, QString key, QSet<QString> revived)
{
    if (!store)
        co_return;
    const QList<JournalEntry> snapshot = store->_entries;
    for (const JournalEntry &entry : snapshot) {
        if (!journalStillAt(store, key))
            co_return;
        if (!entry.isSermon() || !entry.transcript || entry.transcript->isEmpty())
            continue;
        if (store->_transcriptsPushedSet.contains(entry.id) && !revived.contains(entry.id))
            continue;
        co_await JournalStore::_pushEntry(store, entry, key);
    }
}

QCoro::Task<> JournalStoreSync::ensureTranscript(QPointer<JournalStore> store, QString id)
{
    if (!store)
        co_return;
    const QString key = store->_entriesKey;
    const std::optional<JournalEntry> entry = store->byId(id);
    if (!entry || !entry->isSermon() || (entry->transcript && !entry->transcript->isEmpty()))
        co_return;
    const std::optional<JournalTranscripts> pulled = co_await JournalSyncService::fetchTranscript(id);
    if (!pulled || !journalStillAt(store, key))
        co_return;
    if (!pulled->transcript && !pulled->timedTranscript)
        co_return;
    const qsizetype at = store->_indexOf(id);
    if (at < 0)
        co_return;
    store->_entries[at] = store->_entries[at].copyWith(
        {.transcript = pulled->transcript, .timedTranscript = pulled->timedTranscript});
    QCoro::Task<> saved = store->_persist();
    store->_notifyChanged();
    co_await std::move(saved);
}

} // namespace lectorio
