/*
 * Keeps one user's chapter results and answer counts in memory, saves changes to preferences and
 * sends them to the synced rows in the background. initialize() loads the stored text and starts a
 * pull; recordAnswer() and completeChapter() both go through _writeChapter(), which saves before
 * it uploads. A pull folds the fetched rows into the state with mergeRows(), then pushes back what
 * is newer locally. The namespace taken by initialize() ties the state in memory to its user, and
 * a pull is dropped if that user has changed while it waited.
 */
#include "features/paths/application/trivia_progress_store.h"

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

const QString kTriviaLogTag = QStringLiteral("[TriviaProgress] ");

// Takes a QPointer because the registered refresh may be called after the store is gone; it then
// does nothing.
QCoro::Task<> syncTriviaProgressIfAlive(QPointer<TriviaProgressStore> store)
{
    if (store)
        co_await store->syncFromRemote();
}

QDateTime triviaStamp(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms); }

// A guest's chapters and stats join the user's as the account's rows would.
std::optional<QString> mergeGuestTrivia(const QString &guest, const QString &user)
{
    const DecodedTriviaProgress guestProgress = decodeTriviaProgress(guest);
    const DecodedTriviaProgress userProgress = decodeTriviaProgress(user);
    // If either side cannot be read there is no merged value, so defaults never stand in for
    // progress that failed to decode.
    if (guestProgress.unreadable || userProgress.unreadable)
        return std::nullopt;
    QList<SyncedRow> rows;
    // The empty second argument stands for a server without rows. The guest's entries become rows,
    // so mergeRows() applies the same rules as in a pull.
    appendNewerEntries(rows, {}, guestProgress.chapters, TriviaProgressStore::kChapterRowPrefix);
    appendIfNewer(rows, {}, TriviaProgressStore::kStatsRow, guestProgress.stats);
    const TriviaProgressStore::Merged merged = TriviaProgressStore::mergeRows(userProgress.chapters, userProgress.stats, rows);
    return encodeTriviaProgress(merged.chapters, merged.stats);
}

// The constructor registers the merge during static initialization. kProgressKey is defined in the
// header included above, so it is set before this object is built.
const GuestValueMergeRegistration kGuestTriviaMerge(TriviaProgressStore::kProgressKey, mergeGuestTrivia);

// The newer side supplies the counts and current runs as a whole, local winning a tie; adding them
// up would count shared answers twice. Bests take the maximum: local at time 200 with bestHardRun
// 4 and remote at 300 with 3 give the remote counts with a best of 4.
TriviaStats mergedTriviaStats(const TriviaStats &local, const TriviaStats &remote)
{
    TriviaStats out = remote.updatedAtMs > local.updatedAtMs ? remote : local;
    out.bestMediumRun = std::max(local.bestMediumRun, remote.bestMediumRun);
    out.bestHardRun = std::max(local.bestHardRun, remote.bestHardRun);
    return out;
}

TriviaChapterResult mergedTriviaChapter(const TriviaChapterResult &local, const TriviaChapterResult &remote)
{
    const bool remoteNewer = remote.updatedAtMs > local.updatedAtMs;
    const TriviaChapterResult &newer = remoteNewer ? remote : local;
    const TriviaChapterResult &older = remoteNewer ? local : remote;
    TriviaChapterResult out;
    // Taken from the newer side alone, since joining both lists would bring back questions that
    // have been answered right since.
    out.missed = newer.missed;
    out.updatedAtMs = newer.updatedAtMs;
    out.best = std::max(local.best, remote.best);
    out.total = std::max(local.total, remote.total);
    // The maximum, not the sum, because both sides may include the same rounds: 3 and 5 runs give
    // 5.
    out.runs = std::max(local.runs, remote.runs);
    // A chapter with answers but no finished round has 0 here, so a newer record of that kind must
    // not wipe the older completion time.
    out.completedAtMs = newer.completedAtMs > 0 ? newer.completedAtMs : older.completedAtMs;
    return out;
}

} // namespace

TriviaProgressStore::TriviaProgressStore(PreferenceStore *prefs, Clock clock, StepBanker banker, QObject *parent)
    : QObject(parent), _prefsOrNull(prefs), _clock(std::move(clock)), _banker(std::move(banker)), _remote(kTriviaLogTag)
{
}

TriviaProgressStore &TriviaProgressStore::instance()
{
    static TriviaProgressStore store;
    return store;
}

PreferenceStore &TriviaProgressStore::_prefs() const { return _prefsOrNull ? *_prefsOrNull : PreferenceStore::instance(); }

// Uses the namespace stored by initialize(), not the current one, so a save after a user switch
// still goes under the key of the user whose progress is in memory.
QString TriviaProgressStore::_key() const { return kProgressKey + QLatin1Char('_') + _namespace; }

qint64 TriviaProgressStore::_now() const
{
    return (_clock ? _clock() : QDateTime::currentDateTime()).toMSecsSinceEpoch();
}

TriviaChapterResult TriviaProgressStore::resultFor(const QString &bookId, int chapter) const
{
    const TriviaChapterResult *found = findPathsEntry(_chapters, triviaChapterKey(bookId, chapter));
    return found ? *found : TriviaChapterResult{};
}

int TriviaProgressStore::completedCount(const std::optional<QString> &bookId) const
{
    // The dot stops an id from matching a longer one: "genesis." matches "genesis.3" but not
    // "genesis2.3". Without a book the prefix is empty and matches every key.
    const QString prefix = bookId ? *bookId + QLatin1Char('.') : QString();
    return int(std::count_if(_chapters.cbegin(), _chapters.cend(), [&](const auto &entry) {
        return entry.second.runs >= 1 && entry.first.startsWith(prefix);
    }));
}

QStringList TriviaProgressStore::missedIds() const
{
    QList<const TriviaChapterResult *> withMissed;
    for (const auto &entry : _chapters)
        if (!entry.second.missed.isEmpty())
            withMissed.append(&entry.second);
    // Stable, so chapters with equal times keep their insertion order. The pointers refer into
    // _chapters, which must not change while they are in use.
    std::stable_sort(withMissed.begin(), withMissed.end(),
                     [](const auto *a, const auto *b) { return a->updatedAtMs > b->updatedAtMs; });
    QStringList ids;
    for (const TriviaChapterResult *result : std::as_const(withMissed))
        ids.append(result->missed);
    return ids;
}

QCoro::Task<> TriviaProgressStore::initialize()
{
    // Must come before _key(), which builds the preference key from it.
    _namespace = UserSession::currentNamespace();
    const QString progressKey = _key();
    QString text;
    try {
        text = _prefs().getString(progressKey).value_or(QString());
    } catch (...) {
        qWarning().noquote() << kTriviaLogTag + QStringLiteral("could not read ") + progressKey + QStringLiteral(": ")
                + describeException(std::current_exception());
    }
    DecodedTriviaProgress decoded = decodeTriviaProgress(text);
    if (decoded.unreadable || decoded.skipped > 0) {
        // Kept before any write replaces it: a signed-out user has no other copy.
        const QString backup = progressKey + QStringLiteral("_unreadable");
        try {
            _prefs().setString(backup, text);
        } catch (...) {
        }
        qWarning().noquote() << kTriviaLogTag + QStringLiteral("unreadable progress under ") + progressKey
                + QStringLiteral(" kept under ") + backup;
    }
    _chapters = std::move(decoded.chapters);
    _stats = decoded.stats;
    // Set before the pull starts, because syncFromRemote() drops its result while this is false.
    _initialized = true;
    Q_EMIT changed();
    UserRowSyncRefresh::registerRefresh(kCollection, [self = QPointer(this)] { return syncTriviaProgressIfAlive(self); });
    // Started without waiting, so the stored progress is usable before the server answers.
    _remote.start(syncFromRemote());
    co_return;
}

QCoro::Task<> TriviaProgressStore::recordAnswer(TriviaQuestion question, bool right)
{
    const QString key = triviaChapterKey(question.book, question.chapter);
    TriviaChapterResult next = resultFor(question.book, question.chapter);
    // Removing first keeps an id in the list once at most and moves a repeated miss to the front:
    // with [a, b], a wrong b gives [b, a] and a right b gives [a].
    next.missed.removeOne(question.id);
    if (!right)
        next.missed.prepend(question.id);
    // The stats change before _writeChapter() because that call saves chapters and stats together;
    // afterwards, this answer's counts would be missing from the saved text.
    _stats = applyTriviaAnswer(_stats, question.difficulty, right);
    _stats.updatedAtMs = _now();
    co_await _writeChapter(key, std::move(next));
    _upsert(kStatsRow, _stats.toJson(), _stats.updatedAtMs);
}

QCoro::Task<bool> TriviaProgressStore::completeChapter(QString bookId, int chapter, int rightAnswers, int questionCount)
{
    const QPointer self(this);
    TriviaChapterResult next = resultFor(bookId, chapter);
    next.best = std::max(next.best, rightAnswers);
    next.total = questionCount;
    next.runs += 1;
    next.completedAtMs = _now();
    co_await _writeChapter(triviaChapterKey(bookId, chapter), std::move(next));
    // The store may be destroyed by the time the wait ends, and bankStreak() reads its members.
    if (!self)
        co_return false;
    co_return co_await bankStreak();
}

QCoro::Task<bool> TriviaProgressStore::bankStreak()
{
    if (_banker)
        co_return co_await _banker(kStreakStep);
    co_return co_await DevotionalStreakStore::instance().setStepDone(kStreakStep);
}

// Stamps the result itself, so callers need not set updatedAtMs. The order matters: listeners to
// changed() find the new result in memory, and the local save is made before the upload starts.
QCoro::Task<> TriviaProgressStore::_writeChapter(QString key, TriviaChapterResult result)
{
    result.updatedAtMs = _now();
    putPathsEntry(_chapters, key, result);
    _persist();
    Q_EMIT changed();
    _upsert(kChapterRowPrefix + key, result.toJson(), result.updatedAtMs);
    co_return;
}

void TriviaProgressStore::_upsert(const QString &rowId, Json data, qint64 ms)
{
    // Not awaited, so play does not wait for the network; _remote keeps track of it for
    // hasPendingRemoteWork().
    _remote.start(UserRowSync::upsert(kCollection, std::move(data), rowId, triviaStamp(ms)));
}

void TriviaProgressStore::_persist()
{
    savePathsProgress(kTriviaLogTag, [this] { _prefs().setString(_key(), encodeTriviaProgress(_chapters, _stats)); });
}

QCoro::Task<> TriviaProgressStore::syncFromRemote()
{
    const QPointer self(this);
    const QString ns = UserSession::currentNamespace();
    const std::optional<QList<SyncedRow>> rows = co_await UserRowSync::fetchAll(kCollection);
    // Everything is checked again after the wait: the store may be gone, the fetch may have
    // brought nothing, or the user may have changed. Merging then would put one user's rows into
    // another's progress.
    if (!self || !rows || !_initialized || ns != UserSession::currentNamespace() || ns != _namespace)
        co_return;
    Merged merged = mergeRows(_chapters, _stats, *rows);
    if (merged.changed) {
        _chapters = std::move(merged.chapters);
        _stats = merged.stats;
        _persist();
        Q_EMIT changed();
    }
    // Built from the rows as fetched, so the merged state is compared with what the server held
    // and not with itself.
    const ServerRowCopies server = serverRowCopies(*rows);
    QList<SyncedRow> push;
    appendNewerEntries(push, server, _chapters, kChapterRowPrefix);
    appendIfNewer(push, server, kStatsRow, _stats);
    co_await upsertPathsRows(kCollection, std::move(push));
}

TriviaProgressStore::Merged TriviaProgressStore::mergeRows(const TriviaChapterResults &chapters,
                                                           const TriviaStats &stats, const QList<SyncedRow> &rows)
{
    // Works on copies and folds the rows in one by one, so a second row with the same id merges
    // with the result of the first.
    Merged out{false, chapters, stats};
    for (const SyncedRow &row : rows) {
        if (row.deletedAt)
            continue;
        try {
            if (row.id == kStatsRow) {
                const TriviaStats merged = mergedTriviaStats(out.stats, TriviaStats::fromJson(row.data));
                // Compared with the stats passed in, while the flag is only ever set, so a later
                // row cannot clear a change already found.
                if (merged.updatedAtMs != stats.updatedAtMs || merged.bestMediumRun != stats.bestMediumRun
                    || merged.bestHardRun != stats.bestHardRun)
                    out.changed = true;
                out.stats = merged;
            } else if (row.id.startsWith(kChapterRowPrefix)) {
                // "ch:genesis.3" gives the key "genesis.3".
                const QString key = row.id.mid(kChapterRowPrefix.size());
                const TriviaChapterResult remote = TriviaChapterResult::fromJson(row.data);
                const TriviaChapterResult *local = findPathsEntry(out.chapters, key);
                const TriviaChapterResult result = local ? mergedTriviaChapter(*local, remote) : remote;
                // This comparison has to precede putPathsEntry(), which writes to the list that
                // local points into.
                if (!local || result.updatedAtMs != local->updatedAtMs || result.runs != local->runs
                    || result.best != local->best)
                    out.changed = true;
                putPathsEntry(out.chapters, key, result);
            }
        } catch (const JsonError &error) {
            qWarning().noquote() << kTriviaLogTag + QStringLiteral("skipped the unreadable row ") + row.id
                    + QStringLiteral(": ") + QString::fromUtf8(error.what());
        }
    }
    return out;
}

} // namespace lectorio
