/*
 * Holds the current user's path progress in memory, saves it to preferences and exchanges it with
 * the server's rows. initialize() has to run first: it fixes the namespace the preference keys are
 * built from, loads the entries and starts a pull. A progress change updates memory, then
 * preferences, then emits changed(), and its upload is started without being awaited. A pull
 * merges the fetched rows into the entries before it pushes local ones back. Guest progress joins
 * a user's through the same merge.
 */
#include "features/paths/application/path_progress_store.h"

#include "features/paths/application/paths_row_sync.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/paths/application/paths_keyed_entries.h"
#include "platform/preference_store.h"
#include "services/session/guest_value_merges.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync_refresh.h"
#include "utils/async.h"

#include <QDebug>
#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

const QString kPathsLogTag = QStringLiteral("[PathProgress] ");

// A guest's progress joins the user's as the account's rows would.
std::optional<QString> mergeGuestPathProgress(const QString &guest, const QString &user)
{
    const DecodedPathProgress guestProgress = decodePathProgress(guest);
    const DecodedPathProgress userProgress = decodePathProgress(user);
    // If either side cannot be read, no merged text is produced, since encoding the readable half
    // alone would lose the other.
    if (guestProgress.unreadable || userProgress.unreadable)
        return std::nullopt;
    QList<SyncedRow> rows;
    appendNewerEntries(rows, {}, guestProgress.entries);
    return encodePathProgress(PathProgressStore::mergeAll(userProgress.entries, rows).second);
}

// Registers during static initialisation. kProgressKey is ready by then because the header defines
// it earlier in this translation unit.
const GuestValueMergeRegistration kGuestPathMerge(PathProgressStore::kProgressKey, mergeGuestPathProgress);

// Holds the store weakly, so a refresh that fires after the store is gone does nothing.
QCoro::Task<> syncPathProgressIfAlive(QPointer<PathProgressStore> store)
{
    if (store)
        co_await store->syncFromRemote();
}

// The colon belongs to the prefix so that set "a" matches "a:1" but not "ab:1".
QString setPrefix(const QString &setId) { return setId + QLatin1Char(':'); }

// Taking the larger value field by field gives the same result whichever side comes first, so
// devices agree on a tie. Question 5 with 3 correct and question 2 with 4 correct become question
// 5 with 4 correct. Callers pass records with equal stamps, so either stamp will do.
PathProgress combineEqualStamps(const PathProgress &a, const PathProgress &b)
{
    PathProgress out;
    out.completed = a.completed || b.completed;
    out.question = std::max(a.question, b.question);
    out.correct = std::max(a.correct, b.correct);
    out.total = std::max(a.total, b.total);
    out.runs = std::max(a.runs, b.runs);
    out.completedAtMs = std::max(a.completedAtMs, b.completedAtMs);
    out.updatedAtMs = a.updatedAtMs;
    return out;
}

} // namespace

QString pathsStreakStepId(const QString &key) { return QStringLiteral("paths:") + key; }

PathProgressStore::PathProgressStore(PreferenceStore *prefs, Clock clock, StepBanker banker, QObject *parent)
    : QObject(parent), _prefsOrNull(prefs), _clock(std::move(clock)), _banker(std::move(banker)), _remote(kPathsLogTag)
{
}

PathProgressStore &PathProgressStore::instance()
{
    static PathProgressStore store;
    return store;
}

PathProgressStore &pathProgressStoreProvider()
{
    PathProgressStore &store = PathProgressStore::instance();
    // QCoro tasks start at once and initialize() never suspends, so unless it throws the flag is
    // already set when this call returns, and the next call does not load again.
    if (!store.isInitialized())
        startDetached(store.initialize());
    return store;
}

PreferenceStore &PathProgressStore::_prefs() const { return _prefsOrNull ? *_prefsOrNull : PreferenceStore::instance(); }

// Uses the namespace stored by initialize(), not the session's current one, so after a user switch
// writes still go to the user whose entries are loaded.
QString PathProgressStore::_key(const QString &base) const { return base + QLatin1Char('_') + _namespace; }

qint64 PathProgressStore::_nowMs() const
{
    return (_clock ? _clock() : QDateTime::currentDateTime()).toMSecsSinceEpoch();
}

PathProgress PathProgressStore::progressFor(const QString &key) const
{
    // An unknown key gives a default record, which looks the same as a path not yet started.
    const PathProgress *found = findPathsEntry(_entries, key);
    return found ? *found : PathProgress{};
}

int PathProgressStore::completedCount(const QString &setId) const
{
    const QString prefix = setPrefix(setId);
    int count = 0;
    for (const auto &[key, progress] : _entries)
        if (key.startsWith(prefix) && progress.completed)
            ++count;
    return count;
}

bool PathProgressStore::setComplete(const QString &setId, int count) const
{
    // A set without paths is not complete, although 0 completed would reach a count of 0.
    return count >= 1 && completedCount(setId) >= count;
}

int PathProgressStore::activeIndex(const QString &setId, int count) const
{
    // Path numbers start at 1. With 1 and 3 of 4 completed the result is 2; with all 4 completed
    // it stays on 4, and a count of 0 gives 1.
    for (int n = 1; n <= count; ++n)
        if (!progressFor(setPrefix(setId) + QString::number(n)).completed)
            return n;
    return count > 0 ? count : 1;
}

bool PathProgressStore::completedToday() const
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(_nowMs());
    return std::any_of(_entries.cbegin(), _entries.cend(), [&](const auto &entry) { return entry.second.completedOn(now); });
}

QCoro::Task<> PathProgressStore::initialize()
{
    // Has to come first, because _key() builds the preference keys below from it.
    _namespace = UserSession::currentNamespace();
    const QString progressKey = _key(kProgressKey);
    QString text;
    try {
        text = _prefs().getString(progressKey).value_or(QString());
    } catch (...) {
        qWarning().noquote() << kPathsLogTag + QStringLiteral("could not read ") + progressKey + QStringLiteral(": ")
                + describeException(std::current_exception());
    }
    DecodedPathProgress decoded = decodePathProgress(text);
    if (decoded.unreadable || decoded.skipped > 0) {
        // Kept before any write replaces it: a signed-out user has no other copy.
        const QString backup = progressKey + QStringLiteral("_unreadable");
        _prefs().setString(backup, text);
        qWarning().noquote() << kPathsLogTag + QStringLiteral("%1 unreadable progress under ").arg(
                                        decoded.unreadable ? QStringLiteral("all") : QString::number(decoded.skipped))
                + progressKey + QStringLiteral(" kept under ") + backup;
    }
    _entries = std::move(decoded.entries);
    const std::optional<QString> set = _prefs().getString(_key(kSetKey));
    _selectedSetId = set && !set->isEmpty() ? set : std::nullopt;
    // Set before the pull starts, because syncFromRemote() discards its rows while this is false.
    _initialized = true;
    Q_EMIT changed();
    UserRowSyncRefresh::registerRefresh(kCollection, [self = QPointer(this)] { return syncPathProgressIfAlive(self); });
    _remote.start(syncFromRemote());
    co_return;
}

QCoro::Task<> PathProgressStore::chooseSet(QString setId)
{
    // Choosing the same set again neither writes nor signals. The choice is kept in preferences
    // and is not uploaded.
    if (_selectedSetId == setId)
        co_return;
    _selectedSetId = setId;
    _prefs().setString(_key(kSetKey), setId);
    Q_EMIT changed();
}

QCoro::Task<> PathProgressStore::advance(QString key, int correct, int question, int total)
{
    // Starting from the stored record keeps completed, runs and completedAtMs, so walking a
    // finished path again does not undo its completion.
    PathProgress next = progressFor(key);
    next.correct = correct;
    next.question = question;
    next.total = total;
    co_await _write(std::move(key), next);
}

QCoro::Task<bool> PathProgressStore::complete(QString key, int correct, int total)
{
    // The store may be destroyed while _write() is awaited or by a slot of changed(), so it is
    // checked before _banker is read. The progress is saved by then, even if banking the step
    // fails.
    const QPointer self(this);
    PathProgress next = progressFor(key);
    next.completed = true;
    next.question = 0;
    next.correct = correct;
    next.total = total;
    next.runs += 1;
    next.completedAtMs = _nowMs();
    co_await _write(key, next);
    const QString step = pathsStreakStepId(key);
    if (!self)
        co_return false;
    if (_banker)
        co_return co_await _banker(step);
    co_return co_await DevotionalStreakStore::instance().setStepDone(step);
}

QCoro::Task<> PathProgressStore::resetSet(QString setId)
{
    auto [kept, removed] = withoutSet(_entries, setId);
    if (removed.isEmpty())
        co_return;
    _entries = std::move(kept);
    _persist();
    Q_EMIT changed();
    // Each removed key gets its own tombstone, which mergeAll() on another device turns into a
    // removal there.
    for (const QString &key : removed)
        _remote.start(UserRowSync::tombstone(kCollection, key));
}

QCoro::Task<> PathProgressStore::_write(QString key, PathProgress progress)
{
    // Stamped before the record is stored and serialised, so memory, preferences and the uploaded
    // row carry the same time.
    progress.updatedAtMs = _nowMs();
    putPathsEntry(_entries, key, progress);
    _persist();
    Q_EMIT changed();
    _remote.start(UserRowSync::upsert(kCollection, progress.toJson(), key,
                                     QDateTime::fromMSecsSinceEpoch(progress.updatedAtMs)));
    co_return;
}

void PathProgressStore::_persist()
{
    savePathsProgress(kPathsLogTag, [this] { _prefs().setString(_key(kProgressKey), encodePathProgress(_entries)); });
}

QCoro::Task<> PathProgressStore::syncFromRemote()
{
    const QPointer self(this);
    const QString ns = UserSession::currentNamespace();
    const std::optional<QList<SyncedRow>> rows = co_await UserRowSync::fetchAll(kCollection);
    // The fetch may outlast the store or the session. The rows are used only if the user is the
    // same as before the fetch and is the one whose entries are loaded; otherwise one user's rows
    // would be merged into another's. The self check stands first because the later ones read
    // members.
    if (!self || !rows || !_initialized || ns != UserSession::currentNamespace() || ns != _namespace)
        co_return;
    auto [changedAny, merged] = mergeAll(_entries, *rows);
    if (changedAny) {
        _entries = std::move(merged);
        _persist();
        Q_EMIT changed();
    }
    // Runs after the merge, so entries removed by a newer tombstone are no longer in _entries and
    // are not sent back.
    QList<SyncedRow> push;
    appendNewerEntries(push, serverRowCopies(*rows), _entries);
    co_await upsertPathsRows(kCollection, std::move(push));
}

std::pair<PathProgressEntries, QStringList> PathProgressStore::withoutSet(const PathProgressEntries &entries,
                                                                         const QString &setId)
{
    const QString prefix = setPrefix(setId);
    PathProgressEntries kept;
    QStringList removed;
    for (const auto &entry : entries) {
        if (entry.first.startsWith(prefix))
            removed.append(entry.first);
        else
            kept.append(entry);
    }
    return {std::move(kept), std::move(removed)};
}

std::pair<bool, PathProgressEntries> PathProgressStore::mergeAll(const PathProgressEntries &entries,
                                                                const QList<SyncedRow> &rows)
{
    PathProgressEntries out = entries;
    bool changedAny = false;
    for (const SyncedRow &row : rows) {
        // Points into out and is looked up anew for each row, since a removal or insertion can
        // invalidate it. A second row with the same id therefore meets the result of the first.
        const PathProgress *local = findPathsEntry(out, row.id);
        // With a local stamp of 500, a tombstone at 501 removes the entry and one at 500 leaves
        // it.
        if (row.deletedAt) {
            // A reset on another device reaches this one; an older tombstone changes nothing.
            if (local && row.deletedAt->toMSecsSinceEpoch() > local->updatedAtMs) {
                out.removeIf([&](const auto &entry) { return entry.first == row.id; });
                changedAny = true;
            }
            continue;
        }
        PathProgress remote;
        try {
            remote = PathProgress::fromJson(row.data);
        } catch (const JsonError &error) {
            qWarning().noquote() << kPathsLogTag + QStringLiteral("skipped the unreadable row ") + row.id
                    + QStringLiteral(": ") + QString::fromUtf8(error.what());
            continue;
        }
        // The stamp inside the record decides, not the row's own time: remote 900 against local
        // 1000 keeps the local record, and 1000 against 1000 combines them. A row without a stamp
        // reads as 0 and loses to a stamped local entry.
        PathProgress result = remote;
        if (local) {
            if (remote.updatedAtMs < local->updatedAtMs)
                result = *local;
            else if (remote.updatedAtMs == local->updatedAtMs)
                result = combineEqualStamps(*local, remote);
        }
        // An equal result does not count as a change, which spares syncFromRemote() a save and a
        // signal after a pull that brought nothing new.
        if (!local || result != *local) {
            putPathsEntry(out, row.id, result);
            changedAny = true;
        }
    }
    return {changedAny, std::move(out)};
}

} // namespace lectorio
