/*
 * Brings the journal in memory and the user's backend rows to the same state: pending removals go
 * out, rows are pulled and merged, the result is saved, then the list is pushed and outstanding
 * transcripts follow. The coroutines are static and reach the store through a QPointer, because it
 * can be destroyed or switch to another namespace while a request runs. They work against one
 * namespace key and compare it again after a wait before they touch the store's members. The full
 * push runs detached and reports back only through the versions it records.
 */
#include "features/journal/application/journal_store_sync.h"

#include "features/journal/application/journal_merge.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_sync_service.h"
#include "services/session/user_session.h"
#include "services/sync/sync_service.h"
#include "utils/async.h"

#include <algorithm>

namespace lectorio {
namespace {

// The QPointer is null once the store is destroyed, so it has to be tested before the key is read.
bool journalStillAt(const QPointer<JournalStore> &store, const QString &key)
{
    return store && store->entriesKey() == key;
}

// Asks the session rather than the store: after a change of user the store can still carry the old
// key until it loads again, and journalStillAt alone would not notice.
bool journalKeyIsCurrent(const QString &key) { return key == UserSession::key(QStringLiteral("journal_entries_v1")); }

// A new entry id for a kept copy, one microsecond after the last one given.
QString keptCopyId()
{
    static qint64 last = 0;
    // With last at 1000 and the clock at 1000 the result is 1001, so two copies made in one
    // microsecond, or after the clock was set back, still get different ids.
    last = std::max(last + 1, MicroDateTime::now().epochMicros);
    return JournalEntry::idFor(MicroDateTime{last});
}

QList<JournalEntry> liveEntriesOf(const QList<RemoteJournalEntry> &rows)
{
    QList<JournalEntry> live;
    for (const RemoteJournalEntry &row : rows)
        if (!row.deletedAt)
            live.append(row.entry);
    return live;
}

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
    // Walks a copy, since _clearPendingDelete changes the member list and a removal can be added
    // during the wait.
    for (const QString &id : pending) {
        const bool deleted = co_await JournalSyncService::softDelete(id);
        if (!journalStillAt(store, key))
            co_return;
        // The ids not sent stay pending for a later sync; the pull goes on, and the merge is told
        // of them below.
        if (!deleted)
            break;
        store->_clearPendingDelete(id);
    }
    std::optional<QList<RemoteJournalEntry>> rows = co_await JournalSyncService::fetchAll();
    // The rows belong to whoever was signed in during the fetch, so both the store and the session
    // must still be at the starting key.
    if (!journalStillAt(store, key) || !journalKeyIsCurrent(key))
        co_return;
    // Without a pull the local edits are still offered, along with the versions last seen, so that
    // rows changed elsewhere since then are skipped.
    if (!rows) {
        startDetached(_pushAll(store, key, store->_serverVersions.journalEntries));
        co_return;
    }
    // Read only now, so that a removal made while the rows were on their way counts in the merge.
    const QSet<QString> pendingNow(store->_pendingDeletes.cbegin(), store->_pendingDeletes.cend());
    const JournalMergeOutcome merged =
        mergeJournalRows(store->_entries, *rows, pendingNow, store->_serverVersions.journalEntries, keptCopyId);
    // Must follow the merge, which compares against the versions seen before this pull.
    store->_recordHeld(liveEntriesOf(*rows));
    if (merged.keptCopies > 0)
        SyncService::instance().reportKeptEdits(KeptEdits{.journalEntries = merged.keptCopies});
    if (merged.changed) {
        // The task starts running when called, so the save is under way before listeners are
        // notified, and they need not wait for it to finish.
        QCoro::Task<> saved = store->_persist();
        store->_notifyChanged();
        co_await std::move(saved);
        if (!journalStillAt(store, key))
            co_return;
    }
    // What the pull just read is what the backend holds: nothing to check again.
    startDetached(_pushAll(store, key, {}));
    co_await _transcriptCatchUp(store, key, merged.keptOverTombstones);
}

QCoro::Task<> JournalStoreSync::_pushAll(QPointer<JournalStore> store, QString key, QHash<QString, qint64> held)
{
    if (!store)
        co_return;
    // Taken before the wait: an entry edited during the request is then recorded with the update
    // time that was sent, not with the newer one.
    const QList<JournalEntry> entries = store->_entries;
    const QStringList written = co_await JournalSyncService::pushAll(entries, std::move(held));
    if (!journalStillAt(store, key) || written.isEmpty())
        co_return;
    const QSet<QString> landed(written.cbegin(), written.cend());
    QList<JournalEntry> taken;
    for (const JournalEntry &entry : entries)
        if (landed.contains(entry.id))
            taken.append(entry);
    store->_recordHeld(taken);
}

QCoro::Task<> JournalStoreSync::_transcriptCatchUp(QPointer<JournalStore> store, QString key, QSet<QString> revived)
{
    if (!store)
        co_return;
    // A copy, because the list can change while an upload is awaited.
    const QList<JournalEntry> snapshot = store->_entries;
    for (const JournalEntry &entry : snapshot) {
        if (!journalStillAt(store, key))
            co_return;
        if (!entry.isSermon() || !entry.transcript || entry.transcript->isEmpty())
            continue;
        // A tombstone has its transcripts emptied, so for a revived entry the earlier pushed mark
        // no longer holds and the transcript goes up again.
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
    // Looked up again after the wait, as the entry may have moved or been removed. The transcripts
    // are then laid over the entry as it is now, which keeps an edit made meanwhile.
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
