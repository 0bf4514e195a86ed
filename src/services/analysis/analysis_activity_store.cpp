/*
 * Keeps two capped lists of analyses, saved and recent, in one preference value per user
 * namespace, and syncs each with its own backend collection. Work starts with ensureLoaded, which
 * reads the lists of the current namespace and sets off a sync when that namespace is new.
 * Recording puts an entry in front, saves both lists and uploads the one entry; syncing merges
 * fetched rows through mergeEntries and uploads what is newer here. _loadedNamespace tells whose
 * lists are in memory and is compared with the current namespace before merging or saving.
 */
#include "services/analysis/analysis_activity_store.h"

#include "platform/preference_store.h"
#include "services/session/guest_value_merges.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "services/sync/user_row_sync_refresh.h"
#include "utils/async.h"

#include <QDebug>
#include <QHash>
#include <QPointer>

#include <algorithm>

namespace lectorio {
namespace {

const QString kLocalKey = QStringLiteral("analysis_activity");
const QString kSavedCollection = QStringLiteral("analysis_saved");
const QString kRecentCollection = QStringLiteral("analysis_recent");

// Anything but an array gives an empty list, and an item that does not parse is left out without
// losing the others.
QList<AnalysisActivityEntry> decodeActivityList(const Json &value)
{
    QList<AnalysisActivityEntry> out;
    if (!value.is_array())
        return out;
    for (const Json &item : value)
        if (auto entry = AnalysisActivityEntry::fromJson(item))
            out.append(std::move(*entry));
    return out;
}

QString describeRefs(const QList<AnalysisActivityRef> &refs)
{
    QStringList parts;
    for (const AnalysisActivityRef &ref : refs)
        parts.append(ref.b + QLatin1Char(' ') + QString::number(ref.c) + QLatin1Char(':') + QString::number(ref.v));
    return parts.join(QStringLiteral(" + "));
}

// The entries the backend lacks: newer than the row of the same id, a
// missing row counting as 1 January 2000 local time.
QList<SyncedRow> rowsToUpload(const QList<AnalysisActivityEntry> &entries, const QList<SyncedRow> &rows)
{
    QHash<QString, QDateTime> remoteTimes;
    // Deleted rows count here too, so an entry no newer than its tombstone is not uploaded again.
    for (const SyncedRow &row : rows)
        remoteTimes.insert(row.id, row.updatedAt);
    const QDateTime missing(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime);
    QList<SyncedRow> out;
    for (const AnalysisActivityEntry &entry : entries) {
        const QString id = entry.dedupKey();
        if (entry.at > remoteTimes.value(id, missing))
            out.append(SyncedRow{id, entry.toJson(), entry.at, std::nullopt});
    }
    return out;
}

// The pointer is taken by value so that it lives in the coroutine, and the store may be gone when
// a registered refresh runs.
QCoro::Task<> syncActivityIfAlive(QPointer<AnalysisActivityStore> store)
{
    if (store)
        co_await store->syncFromRemote();
}

// A guest's saved and recent analyses join the user's as the account's rows would.
std::optional<QString> mergeGuestActivity(const QString &guest, const QString &user)
{
    try {
        const Json guestLists = json::parseObject(guest);
        // Starting from the user's object keeps any other fields it has; only the two lists are
        // replaced.
        Json merged = json::parseObject(user);
        for (const char *list : {"saved", "recent"}) {
            QList<SyncedRow> rows;
            // Dressed as undeleted rows, guest entries follow the merge rules of a sync: the newer
            // copy of a key wins, and the user's own wins a tie.
            for (const AnalysisActivityEntry &entry : decodeActivityList(guestLists.value(list, Json())))
                rows.append(SyncedRow{entry.dedupKey(), entry.toJson(), entry.at, std::nullopt});
            const QList<AnalysisActivityEntry> mine = decodeActivityList(merged.value(list, Json()));
            merged[list] = json::toJsonArray(AnalysisActivityStore::mergeEntries(mine, rows).second);
        }
        return json::dump(merged);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Runs during static initialisation and reads kLocalKey, so it must stay below that constant in
// this file.
const GuestValueMergeRegistration kGuestActivityMerge(kLocalKey, mergeGuestActivity);

} // namespace

AnalysisActivityStore::AnalysisActivityStore(PreferenceStore *prefs, QObject *parent) : QObject(parent), _prefsOrNull(prefs) {}

AnalysisActivityStore &AnalysisActivityStore::instance()
{
    static AnalysisActivityStore store;
    return store;
}

PreferenceStore &AnalysisActivityStore::_prefs() const
{
    return _prefsOrNull ? *_prefsOrNull : PreferenceStore::instance();
}

// Nothing in here is awaited, so the lists are complete before the caller goes on; only the sync
// started at the end runs in the background.
QCoro::Task<> AnalysisActivityStore::ensureLoaded()
{
    const QString ns = UserSession::currentNamespace();
    if (_loadedNamespace == ns)
        co_return;
    // Cleared before reading, so that the previous user's entries cannot remain when the new
    // namespace has nothing stored.
    _saved.clear();
    _recent.clear();
    try {
        const QString text = _prefs().getString(UserSession::key(kLocalKey)).value_or(QString());
        if (!text.isEmpty()) {
            const Json stored = json::parseObject(text);
            _saved = decodeActivityList(stored.value("saved", Json()));
            _recent = decodeActivityList(stored.value("recent", Json()));
        }
    } catch (...) {
        // The first list may have been decoded before the second failed; both are dropped, so no
        // half-read state stays.
        _saved.clear();
        _recent.clear();
    }
    // Must be set before the sync starts: syncFromRemote calls ensureLoaded again, and this value
    // makes that call return at once.
    _loadedNamespace = ns;
    UserRowSyncRefresh::registerRefresh(kLocalKey, [self = QPointer(this)] { return syncActivityIfAlive(self); },
                                        {kSavedCollection, kRecentCollection});
    startDetached(syncFromRemote());
}

QCoro::Task<> AnalysisActivityStore::syncFromRemote()
{
    QPointer self(this);
    co_await ensureLoaded();
    if (!self)
        co_return;
    const auto ns = _loadedNamespace;
    // Both fetches start before either is awaited.
    auto savedFetch = UserRowSync::fetchAll(kSavedCollection);
    auto recentFetch = UserRowSync::fetchAll(kRecentCollection);
    const auto savedRows = co_await std::move(savedFetch);
    const auto recentRows = co_await std::move(recentFetch);
    // Both results are needed; with one missing, neither list is merged or uploaded.
    if (!self || !savedRows || !recentRows)
        co_return;
    // The user may have changed while the fetches ran, and rows of one account must not join the
    // lists of another.
    if (ns != UserSession::currentNamespace() || ns != _loadedNamespace)
        co_return;
    // The lists are read only now, so entries recorded during the fetches are part of the merge.
    auto [savedChanged, mergedSaved] = mergeEntries(_saved, *savedRows);
    auto [recentChanged, mergedRecent] = mergeEntries(_recent, *recentRows);
    if (savedChanged || recentChanged) {
        _saved = std::move(mergedSaved);
        _recent = std::move(mergedRecent);
        co_await _persist();
        if (!self)
            co_return;
        Q_EMIT changed();
    }
    // Done even when the merge changed nothing: an entry that exists only here leaves the local
    // list as it was, yet the backend still lacks it.
    startDetached(UserRowSync::upsertAll(kSavedCollection, rowsToUpload(_saved, *savedRows)));
    startDetached(UserRowSync::upsertAll(kRecentCollection, rowsToUpload(_recent, *recentRows)));
}

QCoro::Task<> AnalysisActivityStore::recordSaved(AnalysisActivityEntry entry) { return _record(std::move(entry), true); }

QCoro::Task<> AnalysisActivityStore::recordRecent(AnalysisActivityEntry entry) { return _record(std::move(entry), false); }

QCoro::Task<> AnalysisActivityStore::_record(AnalysisActivityEntry entry, bool saved)
{
    QPointer self(this);
    co_await ensureLoaded();
    if (!self)
        co_return;
    // Chosen after the load, which may have replaced the contents of both lists.
    QList<AnalysisActivityEntry> &list = saved ? _saved : _recent;
    const QString key = entry.dedupKey();
    QList<AnalysisActivityEntry> next{entry};
    // The new entry takes the first place and counts towards the limit. In a full list a new key
    // pushes out the last entry, while a known key only moves to the front.
    for (const AnalysisActivityEntry &old : std::as_const(list))
        if (next.size() < kMaxEntries && old.dedupKey() != key)
            next.append(old);
    list = std::move(next);
    qInfo().noquote() << QStringLiteral("AnalysisActivityStore: recorded ") + (saved ? QStringLiteral("SAVED") : QStringLiteral("RECENT"))
            + QLatin1Char(' ') + entry.kind + QLatin1Char(' ') + describeRefs(entry.refs);
    Q_EMIT changed();
    co_await _persist();
    // Uses only values held by the coroutine, no members, so it does not depend on the store still
    // being there.
    startDetached(UserRowSync::upsert(saved ? kSavedCollection : kRecentCollection, entry.toJson(), key, entry.at));
}

QCoro::Task<> AnalysisActivityStore::_persist()
{
    // Lists loaded for a user who has since signed out stay out of the next user's key.
    if (_loadedNamespace != UserSession::currentNamespace())
        co_return;
    // A failed write is only logged; the lists in memory stay as they are and the next save writes
    // both again.
    try {
        Json stored = Json::object();
        stored["saved"] = json::toJsonArray(_saved);
        stored["recent"] = json::toJsonArray(_recent);
        _prefs().setString(UserSession::key(kLocalKey), json::dump(stored));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("AnalysisActivityStore: save failed: ") + describeException(std::current_exception());
    }
}

std::pair<bool, QList<AnalysisActivityEntry>> AnalysisActivityStore::mergeEntries(const QList<AnalysisActivityEntry> &local,
                                                                                  const QList<SyncedRow> &rows)
{
    QList<AnalysisActivityEntry> merged;
    QHash<QString, qsizetype> indexOf;
    // indexOf maps a key to its position in merged. Of local duplicates the first is kept.
    for (const AnalysisActivityEntry &entry : local) {
        const QString key = entry.dedupKey();
        if (indexOf.contains(key))
            continue;
        indexOf.insert(key, merged.size());
        merged.append(entry);
    }
    for (const SyncedRow &row : rows) {
        // A deleted row adds nothing and leaves a local entry with the same key in place.
        if (row.deletedAt)
            continue;
        auto remote = AnalysisActivityEntry::fromJson(row.data);
        if (!remote)
            continue;
        const QString key = remote->dedupKey();
        const auto found = indexOf.constFind(key);
        if (found == indexOf.cend()) {
            indexOf.insert(key, merged.size());
            merged.append(std::move(*remote));
        } else if (remote->at > merged[*found].at) {
            // Replaced in place, so the positions in indexOf stay right. At equal times the local
            // copy stays: 10:05 replaces 10:00, but not another 10:05.
            merged[*found] = std::move(*remote);
        }
    }
    // Sorting has to wait until all rows are in, because it makes indexOf stale. It puts the
    // newest first, so the cut below removes the oldest; entries of equal time keep their order,
    // local before remote.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const AnalysisActivityEntry &a, const AnalysisActivityEntry &b) { return a.at > b.at; });
    if (merged.size() > kMaxEntries)
        merged.resize(kMaxEntries);
    // Equal sizes are established before local[i] is read, so the index stays in range. Only key
    // and time are compared, so a difference in other fields alone does not count as a change.
    bool changed = merged.size() != local.size();
    for (qsizetype i = 0; !changed && i < merged.size(); ++i)
        changed = merged[i].dedupKey() != local[i].dedupKey() || merged[i].at != local[i].at;
    return {changed, merged};
}

} // namespace lectorio
