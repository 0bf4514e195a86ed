/*
 * Keeps the current user's journal in memory, saves it to the preference store and sends changes
 * to the server. An edit first follows a change of user, then alters _entries, starts the local
 * save, announces the change and starts the server call on its own. The returned task waits for
 * the local save, not for the server. Server calls can finish late, so they check that the store
 * still exists and still uses the key they began with before they touch its state.
 */
#include "features/journal/application/journal_store.h"

#include "features/journal/application/journal_audio_service.h"

#include "features/journal/application/journal_store_sync.h"
#include "features/journal/application/journal_stored_list.h"
#include "features/journal/application/journal_sync_service.h"
#include "platform/preference_store.h"
#include "services/session/guest_value_merges.h"
#include "services/session/user_session.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QDebug>

#include <algorithm>
#include <numeric>
#include <vector>

namespace lectorio {
namespace {

const QString kJournalEntriesBase = QStringLiteral("journal_entries_v1");
const QString kTranscriptsPushedBase = QStringLiteral("journal_transcripts_pushed_v1");
const QString kPendingDeletesBase = QStringLiteral("journal_pending_deletes_v1");
const QString kServerVersionsBase = QStringLiteral("journal_server_versions_v1");
// Has to stand below kPendingDeletesBase: objects at namespace scope in one file are initialised
// in the order they are declared.
const GuestPendingDeletionsRegistration kGuestJournalDeletions(kPendingDeletesBase);

QStringList storedJournalList(PreferenceStore &prefs, const QString &key)
{
    // A list that cannot be read counts as empty, so one bad preference does not keep the journal
    // from loading.
    try {
        return prefs.getStringList(key).value_or(QStringList());
    } catch (const PreferenceError &error) {
        qWarning().noquote() << QStringLiteral("[JournalSync] %1 unreadable: %2").arg(key, QString::fromUtf8(error.what()));
        return {};
    }
}

std::optional<QString> storedJournalText(PreferenceStore &prefs, const QString &key)
{
    try {
        return prefs.getString(key);
    } catch (const PreferenceError &error) {
        qWarning().noquote() << QStringLiteral("[JournalSync] %1 unreadable: %2").arg(key, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// A stored journal that is no JSON array at all moves aside before the next save replaces it.
void keepUnreadableJournal(PreferenceStore &prefs, const QString &key, const QString &text)
{
    const QString backupKey = key + QStringLiteral("_unreadable");
    // Failing to make the copy is only logged, and loading goes on.
    try {
        prefs.setString(backupKey, text);
        qWarning().noquote() << QStringLiteral("[JournalSync] stored journal unreadable, kept under ") + backupKey;
    } catch (const PreferenceError &error) {
        qWarning().noquote() << QStringLiteral("[JournalSync] could not keep the unreadable journal: ")
                + QString::fromUtf8(error.what());
    }
}

} // namespace

// A QCoro task runs at once up to its first suspension, and load() has none before its end, so the
// stored entries are in place when the constructor returns. The changed() it emits comes before
// anyone can connect; a new listener has to read entries() itself.
JournalStore::JournalStore(QObject *parent) : QObject(parent) { startDetached(load()); }

QList<JournalEntry> JournalStore::entries() const
{
    // The sorted copy is built on demand and kept until _notifyChanged() drops it, so a change to
    // _entries has to be followed by that call.
    if (!_sorted) {
        std::vector<qsizetype> order(std::size_t(_entries.size()));
        std::iota(order.begin(), order.end(), qsizetype(0));
        // Sorts positions, newest first, and leaves _entries in its stored order. Entries with the
        // same time keep that order too.
        std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
            return _entries[a].updatedAt.epochMicros > _entries[b].updatedAt.epochMicros;
        });
        QList<JournalEntry> sorted;
        sorted.reserve(_entries.size());
        for (qsizetype index : order)
            sorted.append(_entries[index]);
        _sorted = std::move(sorted);
    }
    return *_sorted;
}

std::optional<JournalEntry> JournalStore::byId(const QString &id) const
{
    const qsizetype at = _indexOf(id);
    if (at < 0)
        return std::nullopt;
    return _entries[at];
}

qsizetype JournalStore::_indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < _entries.size(); ++i)
        if (_entries[i].id == id)
            return i;
    return -1;
}

QCoro::Task<> JournalStore::load()
{
    _readStored();
    _notifyChanged();
    startDetached(syncFromRemote());
    co_return;
}

void JournalStore::_readStored()
{
    _entries.clear();
    _keptElements.clear();
    if (PreferenceStore::hasInstance()) {
        PreferenceStore &prefs = PreferenceStore::instance();
        const QString key = UserSession::key(kJournalEntriesBase);
        // Elements that do not read as entries come back in keptElements, and _persist() writes
        // them out again, so saving does not lose them.
        JournalStoredList stored = readJournalStoredList(storedJournalText(prefs, key).value_or(QString()));
        if (stored.unreadableText)
            keepUnreadableJournal(prefs, key, *stored.unreadableText);
        if (!stored.keptElements.isEmpty())
            qWarning().noquote() << QStringLiteral("[JournalSync] kept %1 unreadable stored entries").arg(stored.keptElements.size());
        _entries = std::move(stored.entries);
        _keptElements = std::move(stored.keptElements);
        // Records which user's journal is now in memory. Later saves go to this key, and finished
        // server calls compare against it.
        _entriesKey = key;
        _transcriptsPushedKey = UserSession::key(kTranscriptsPushedBase);
        _pendingDeletesKey = UserSession::key(kPendingDeletesBase);
        _transcriptsPushed = storedJournalList(prefs, _transcriptsPushedKey);
        // Holds the same ids as the list, for quick lookup; the list is what gets stored.
        _transcriptsPushedSet = QSet<QString>(_transcriptsPushed.cbegin(), _transcriptsPushed.cend());
        _pendingDeletes = storedJournalList(prefs, _pendingDeletesKey);
        _serverVersionsKey = UserSession::key(kServerVersionsBase);
        const std::optional<QString> versions = storedJournalText(prefs, _serverVersionsKey);
        _serverVersions =
            versions ? ServerVersions::fromJson(json::parseOrNone(versions->toUtf8()).value_or(Json())) : ServerVersions{};
    }
}

// The signed-in user changes before the session lifecycle reloads this store:
// a change made meanwhile belongs to the new user, so their journal is read first.
void JournalStore::_followNamespace()
{
    // An empty key means nothing has been read from the preferences yet, so there is no earlier
    // user to leave.
    if (_entriesKey.isEmpty() || UserSession::key(kJournalEntriesBase) == _entriesKey)
        return;
    _readStored();
    startDetached(syncFromRemote());
}

QCoro::Task<> JournalStore::_persist()
{
    if (!PreferenceStore::hasInstance() || _entriesKey.isEmpty())
        co_return;
    PreferenceBatch batch;
    // The text is made before the first suspension, so it holds the entries as they were when
    // _persist() was called, whatever changes while the write runs.
    batch.set(_entriesKey, writeJournalStoredList(_entries, _keptElements));
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
}

void JournalStore::_notifyChanged()
{
    // Dropped before the signal, or a listener that calls entries() would get the old list.
    _sorted.reset();
    Q_EMIT changed();
}

QCoro::Task<> JournalStore::addEntry(JournalEntry entry)
{
    _followNamespace();
    _entries.append(entry);
    // The save is already under way before listeners run; the task is kept so that it can be
    // awaited at the end.
    QCoro::Task<> saved = _persist();
    _notifyChanged();
    // The key goes along so that the push can tell later whether the user has changed.
    startDetached(_pushEntry(this, std::move(entry), _entriesKey));
    co_await std::move(saved);
}

QCoro::Task<> JournalStore::updateEntry(JournalEntry entry)
{
    _followNamespace();
    const qsizetype at = _indexOf(entry.id);
    // An update that arrives after its entry was removed does not bring it back.
    if (at < 0)
        co_return;
    _entries[at] = entry;
    QCoro::Task<> saved = _persist();
    _notifyChanged();
    startDetached(_pushEntry(this, std::move(entry), _entriesKey));
    co_await std::move(saved);
}

QCoro::Task<> JournalStore::updateContent(QString id, std::optional<QString> content, std::optional<QString> title)
{
    _followNamespace();
    // A copy, so it stays valid when updateEntry() replaces the element in the list.
    const std::optional<JournalEntry> current = byId(id);
    if (!current)
        co_return;
    JournalEntry::Changes changes{.content = std::move(content), .updatedAt = MicroDateTime::now()};
    // A blank title is ignored and the entry keeps the one it has.
    if (title && !title->trimmed().isEmpty())
        changes.title = title->trimmed();
    co_await updateEntry(current->copyWith(changes));
}

QCoro::Task<> JournalStore::removeEntry(QString id)
{
    _followNamespace();
    // Copied before the removal, because the recording's path is read from it afterwards.
    const std::optional<JournalEntry> removed = byId(id);
    _entries.removeIf([&id](const JournalEntry &entry) { return entry.id == id; });
    // Has to follow the removal: while the entry is still in _entries, it would count as a user of
    // its own recording.
    _removeOrphanedRecording(removed);
    QCoro::Task<> saved = _persist();
    _notifyChanged();
    // Noted before the server is asked, so a deletion that fails or is cut short stays on record,
    // and _softDelete() finds the id there to clear.
    _addPendingDelete(id);
    startDetached(_softDelete(this, id, _entriesKey));
    co_await std::move(saved);
}

// A recording goes with its entry unless another entry (a copy) still names it.
void JournalStore::_removeOrphanedRecording(const std::optional<JournalEntry> &removed) const
{
    const std::optional<QString> path = removed ? removed->audioObjectPath() : std::nullopt;
    if (!path)
        return;
    for (const JournalEntry &entry : _entries)
        if (entry.sourceUrl == path)
            return;
    startDetached(JournalAudioService::instance().removeRecording(*path));
}

QCoro::Task<> JournalStore::syncFromRemote() { return JournalStoreSync::syncFromRemote(this); }

QCoro::Task<> JournalStore::ensureTranscript(QString id) { return JournalStoreSync::ensureTranscript(this, std::move(id)); }

// Static, with a guarded pointer and its own copies, because the store may be destroyed while the
// server is answering.
QCoro::Task<> JournalStore::_pushEntry(QPointer<JournalStore> store, JournalEntry entry, QString key)
{
    // Looks up the update time last recorded for this entry, so that the upsert can tell whether
    // the server's copy has changed since; nothing is passed when none is recorded.
    const auto seen = store ? store->_serverVersions.journalEntries.constFind(entry.id) : QHash<QString, qint64>::const_iterator();
    const std::optional<qint64> seenTime =
        store && seen != store->_serverVersions.journalEntries.constEnd() ? std::optional<qint64>(*seen) : std::nullopt;
    const JournalUpsert upserted = co_await JournalSyncService::upsert(entry, seenTime);
    // After a change of user the lists belong to someone else, so the result is dropped.
    if (!store || store->_entriesKey != key)
        co_return;
    if (upserted == JournalUpsert::written) {
        store->_markTranscriptPushed(entry);
        store->_recordHeld({entry});
    }
    else if (upserted == JournalUpsert::changedLater && !store->_pullingAfterRefusal) {
        // Several pushes may be refused at about the same time; the flag lets only the first of
        // them start a pull.
        store->_pullingAfterRefusal = true;
        co_await JournalStoreSync::syncFromRemote(store);
        // Checked again because the store may have gone during the pull.
        if (store)
            store->_pullingAfterRefusal = false;
    }
}

QCoro::Task<> JournalStore::_softDelete(QPointer<JournalStore> store, QString id, QString key)
{
    const bool deleted = co_await JournalSyncService::softDelete(id);
    // If the server did not confirm, the id stays in the pending list.
    if (deleted && store && store->_entriesKey == key)
        store->_clearPendingDelete(id);
}

void JournalStore::_markTranscriptPushed(const JournalEntry &entry)
{
    // Only a sermon with a non-empty transcript is marked, since otherwise no transcript was sent.
    if (!entry.isSermon() || !entry.transcript || entry.transcript->isEmpty())
        return;
    if (_transcriptsPushedSet.contains(entry.id))
        return;
    _transcriptsPushedSet.insert(entry.id);
    _transcriptsPushed.append(entry.id);
    _writeList(_transcriptsPushedKey, _transcriptsPushed);
}

void JournalStore::_addPendingDelete(const QString &id)
{
    if (_pendingDeletes.contains(id))
        return;
    _pendingDeletes.append(id);
    _writeList(_pendingDeletesKey, _pendingDeletes);
}

void JournalStore::_clearPendingDelete(const QString &id)
{
    // Stored again only if the id was really there.
    if (_pendingDeletes.removeAll(id) > 0)
        _writeList(_pendingDeletesKey, _pendingDeletes);
}

void JournalStore::_recordHeld(const QList<JournalEntry> &entries)
{
    // Overwrites the earlier time, so the next push of the same entry is compared with the version
    // just written.
    for (const JournalEntry &entry : entries)
        _serverVersions.journalEntries.insert(entry.id, entry.updatedAt.epochMicros);
    if (!PreferenceStore::hasInstance() || _serverVersionsKey.isEmpty())
        return;
    PreferenceBatch batch;
    batch.set(_serverVersionsKey, QString::fromStdString(_serverVersions.toJson().dump()));
    startDetached(PreferenceStore::instance().writeInBackground(std::move(batch)));
}

// Stores the whole list, not the change, and does not wait for the write.
void JournalStore::_writeList(const QString &key, const QStringList &values)
{
    if (!PreferenceStore::hasInstance() || key.isEmpty())
        return;
    PreferenceBatch batch;
    batch.set(key, values);
    startDetached(PreferenceStore::instance().writeInBackground(std::move(batch)));
}

} // namespace lectorio
