/*
 * Keeps the Leitner states in memory, saves them to the preference store and starts their remote
 * sync. grade and resetCards first await _ensureLoaded, then change _states, await the local save
 * through _saveAndNotify and hand the remote write to _startRemote, which counts it until it ends.
 * Saves go to the namespace captured at load, so a user switch in between does not put one user's
 * states under another's key. After an await, a QPointer is checked before the store is used
 * again, since it can be destroyed while a coroutine is suspended.
 */
#include "features/review/application/review_store.h"

#include "features/review/application/leitner.h"
#include "platform/preference_store.h"
#include "services/session/guest_value_merges.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "services/sync/user_row_sync_refresh.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {
namespace {

// One key per user: namespace "abc" gives "review_leitner_abc".
QString reviewKeyFor(const QString &ns) { return ReviewStore::kKey + QLatin1Char('_') + ns; }

// A guest's grades join the user's as the account's rows would: the later grade of a card wins.
std::optional<QString> mergeGuestReviews(const QString &guest, const QString &user)
{
    DecodedReviewStates guestStates = decodeReviewStates(guest);
    DecodedReviewStates userStates = decodeReviewStates(user);
    // No merged value is built from half the data: one undecodable side gives nullopt.
    if (guestStates.unreadable || userStates.unreadable)
        return std::nullopt;
    QList<SyncedRow> rows;
    for (const QString &id : guestStates.states.ids()) {
        const LeitnerState state = *guestStates.states.find(id);
        // Without a deletion time the row counts as live, so mergeStates compares it by g and box:
        // a guest's g of 2000 beats the user's 1000.
        rows.append(SyncedRow{id, state.toJson(), QDateTime::fromMSecsSinceEpoch(state.g), std::nullopt});
    }
    return encodeReviewStates(ReviewStore::mergeStates(std::move(userStates.states), rows).second);
}

// Constructed during static initialisation, after kKey, because that inline variable is defined
// earlier in this translation unit.
const GuestValueMergeRegistration kGuestReviewMerge(ReviewStore::kKey, mergeGuestReviews);

QCoro::Task<> syncReviewIfAlive(QPointer<ReviewStore> store)
{
    if (store)
        co_await store->syncFromRemote();
}

// Unreadable text is kept beside the key before any write replaces it.
void keepUnreadableReviewText(PreferenceStore &prefs, const QString &key, const QString &text)
{
    const QString backup = key + QStringLiteral("_unreadable");
    // A failed backup is only logged, so loading goes on either way.
    try {
        prefs.setString(backup, text);
        qWarning().noquote() << QStringLiteral("[ReviewStore] unreadable states under ") + key + QStringLiteral(" kept under ")
                + backup;
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[ReviewStore] could not keep the unreadable states of ") + key + QStringLiteral(": ")
                + describeException(std::current_exception());
    }
}

} // namespace

ReviewStore::ReviewStore(PreferenceStore *prefs, Clock clock, QObject *parent)
    : QObject(parent), _prefsOrNull(prefs), _clock(std::move(clock))
{
}

ReviewStore &ReviewStore::instance()
{
    static ReviewStore store;
    return store;
}

PreferenceStore &ReviewStore::_prefs() const { return _prefsOrNull ? *_prefsOrNull : PreferenceStore::instance(); }

QDateTime ReviewStore::_now() const { return _clock ? _clock() : QDateTime::currentDateTime(); }

// QCoro tasks start at once and this one never suspends, so _states and _loaded are set before the
// call returns.
QCoro::Task<> ReviewStore::initialize()
{
    const QString ns = UserSession::currentNamespace();
    const QString key = reviewKeyFor(ns);
    QString text;
    try {
        // A missing key and a failed read both end as empty text and take the same path through
        // the decoder.
        text = _prefs().getString(key).value_or(QString());
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[ReviewStore] could not read ") + key + QStringLiteral(": ")
                + describeException(std::current_exception());
    }
    DecodedReviewStates decoded = decodeReviewStates(text);
    if (decoded.unreadable)
        keepUnreadableReviewText(_prefs(), key, text);
    else if (decoded.skipped > 0)
        qWarning().noquote() << QStringLiteral("[ReviewStore] skipped %1 unreadable states under ").arg(decoded.skipped) + key;
    _states = std::move(decoded.states);
    // _persist builds its key from this and syncFromRemote compares against it, so it must change
    // together with _states.
    _loadedNamespace = ns;
    // Must precede the sync started below, which drops its rows while _loaded is false.
    _loaded = true;
    Q_EMIT changed();
    UserRowSyncRefresh::registerRefresh(kKey, [self = QPointer(this)] { return syncReviewIfAlive(self); });
    _startRemote(syncFromRemote());
    co_return;
}

QCoro::Task<> ReviewStore::_ensureLoaded()
{
    if (!_loaded) {
        auto load = initialize();
        co_await std::move(load);
    }
}

QCoro::Task<> ReviewStore::grade(QString cardId, bool correct)
{
    QPointer self(this);
    auto load = _ensureLoaded();
    co_await std::move(load);
    if (!self)
        co_return;
    const LeitnerState next = Leitner::grade(_states.find(cardId), correct, _now());
    _states.put(cardId, next);
    auto save = _saveAndNotify(self);
    const bool alive = co_await std::move(save);
    if (!alive)
        co_return;
    // The state's own g is the row's time, not a new clock reading, so the row's data and its time
    // agree.
    _startRemote(UserRowSync::upsert(kKey, next.toJson(), cardId, QDateTime::fromMSecsSinceEpoch(next.g)));
}

QCoro::Task<> ReviewStore::resetCards(QStringList cardIds)
{
    QPointer self(this);
    auto load = _ensureLoaded();
    co_await std::move(load);
    if (!self)
        co_return;
    // Works on a copy, so _states is untouched when nothing was removed.
    std::pair<QStringList, ReviewStates> split = withoutCards(_states, cardIds);
    const QStringList removed = std::move(split.first);
    if (removed.isEmpty())
        co_return;
    _states = std::move(split.second);
    auto save = _saveAndNotify(self);
    const bool alive = co_await std::move(save);
    if (!alive)
        co_return;
    // With cards a, b and c given and states only for a and c, two tombstones go out.
    for (const QString &id : removed)
        _startRemote(UserRowSync::tombstone(kKey, id));
}

QCoro::Task<> ReviewStore::_persist()
{
    const QString key = reviewKeyFor(_loadedNamespace);
    try {
        // Encoded before the await suspends, so this is a snapshot; a grade made during the write
        // is saved by its own call.
        auto write = _prefs().writeInBackground(PreferenceBatch().set(key, encodeReviewStates(_states)));
        co_await std::move(write);
    } catch (...) {
        // The states stay in memory and reach the backend; the next write tries again.
        qWarning().noquote() << QStringLiteral("[ReviewStore] save failed for ") + key + QStringLiteral(": ")
                + describeException(std::current_exception());
    }
}

// Needs a live store on entry. The result tells the caller whether it may touch members again; a
// failed write still gives true, because _persist catches it.
QCoro::Task<bool> ReviewStore::_saveAndNotify(QPointer<ReviewStore> self)
{
    auto write = self->_persist();
    co_await std::move(write);
    if (!self)
        co_return false;
    Q_EMIT self->changed();
    co_return true;
}

void ReviewStore::_startRemote(QCoro::Task<> work)
{
    // Counted before the hand-over, since work that has already ended lowers the count inside
    // startDetached.
    ++_remoteWork;
    startDetached(_awaitRemote(this, std::move(work)));
}

QCoro::Task<> ReviewStore::_awaitRemote(QPointer<ReviewStore> self, QCoro::Task<> work)
{
    // The catch lets a failed task reach the decrement below too; otherwise hasPendingRemoteWork
    // would stay true.
    try {
        co_await std::move(work);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[ReviewStore] sync failed: ") + describeException(std::current_exception());
    }
    // With two tasks pending, the first to end leaves the count at 1 and stays silent; the second
    // brings it to 0 and emits.
    if (self && --self->_remoteWork == 0)
        Q_EMIT self->remoteWorkSettled();
}

QList<ReviewCard> ReviewStore::dueCards(const QList<ReviewCard> &cards) const
{
    // One clock reading for the whole list, so its cards are judged at the same moment.
    const QDateTime now = _now();
    QList<ReviewCard> out;
    for (const ReviewCard &card : cards)
        if (Leitner::isDue(_states.find(card.id), now))
            out.append(card);
    return out;
}

QList<LeitnerState> ReviewStore::statesWithPrefix(const QString &prefix) const
{
    QList<LeitnerState> out;
    for (const QString &id : _states.ids())
        if (id.startsWith(prefix))
            out.append(*_states.find(id));
    return out;
}

int ReviewStore::learnedCount(const QList<ReviewCard> &cards) const
{
    int count = 0;
    for (const ReviewCard &card : cards)
        if (const auto state = _states.find(card.id); state && state->isLearned())
            ++count;
    return count;
}

std::pair<QStringList, ReviewStates> ReviewStore::withoutCards(ReviewStates states, const QStringList &cardIds)
{
    QStringList removed = states.removeAll(cardIds);
    return {std::move(removed), std::move(states)};
}

} // namespace lectorio
