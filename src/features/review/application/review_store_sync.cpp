/*
 * Reconciles the local states with the backend's rows: syncFromRemote fetches, mergeStates applies
 * what the rows change locally, and rowsToPush picks what the backend lacks. Both directions
 * compare versions in milliseconds, a state's g or a tombstone's deletion time. The two static
 * functions work from their arguments alone.
 */
#include "features/review/application/review_store.h"

#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "utils/async.h"

#include <QHash>

namespace lectorio {

QCoro::Task<> ReviewStore::syncFromRemote()
{
    QPointer self(this);
    const QString ns = UserSession::currentNamespace();
    auto fetch = UserRowSync::fetchAll(kKey);
    const std::optional<QList<SyncedRow>> rows = co_await std::move(fetch);
    if (!self || !rows)
        co_return;
    // A fetch started for another user, or before the states were read, is dropped.
    if (!_loaded || ns != UserSession::currentNamespace() || ns != _loadedNamespace)
        co_return;
    std::pair<bool, ReviewStates> merge = mergeStates(_states, *rows);
    if (merge.first) {
        _states = std::move(merge.second);
        auto save = _saveAndNotify(self);
        const bool alive = co_await std::move(save);
        if (!alive)
            co_return;
    }
    // Reads _states after the save, so a grade made during that wait is compared as well.
    QList<SyncedRow> push = rowsToPush(_states, *rows);
    if (!push.isEmpty())
        _startRemote(UserRowSync::upsertAll(kKey, std::move(push)));
}

std::pair<bool, ReviewStates> ReviewStore::mergeStates(ReviewStates states, const QList<SyncedRow> &rows)
{
    bool changed = false;
    for (const SyncedRow &row : rows) {
        const std::optional<LeitnerState> local = states.find(row.id);
        // A deletion at 5000 removes a state with g 4000 or 5000 and keeps one with g 5001.
        if (row.deletedAt) {
            // A grade made after the reset outlives it.
            if (local && row.deletedAt->toMSecsSinceEpoch() >= local->g) {
                states.removeAll({row.id});
                changed = true;
            }
            continue;
        }
        // A throw here leaves the store's _states as they were, since the merge works on its own
        // copy.
        const std::optional<LeitnerState> remote = LeitnerState::fromJson(row.data);
        if (!remote)
            throw JsonError(QStringLiteral("review_leitner row ") + row.id + QStringLiteral(" holds no readable state"));
        // At equal g 1000, remote box 3 replaces local box 2; an equal box changes nothing and so
        // causes no save.
        if (!local || remote->g > local->g || (remote->g == local->g && remote->box > local->box)) {
            states.put(row.id, *remote);
            changed = true;
        }
    }
    return {changed, std::move(states)};
}

QList<SyncedRow> ReviewStore::rowsToPush(const ReviewStates &states, const QList<SyncedRow> &rows)
{
    // A live row's version is its state's g; a tombstone's is the moment of the reset.
    QHash<QString, qint64> remoteVersion;
    for (const SyncedRow &row : rows) {
        const qint64 version = row.deletedAt ? row.deletedAt->toMSecsSinceEpoch()
                                             : LeitnerState::fromJson(row.data).value_or(LeitnerState{}).g;
        remoteVersion.insert(row.id, version);
    }
    QList<SyncedRow> out;
    for (const QString &id : states.ids()) {
        const LeitnerState state = *states.find(id);
        // The default of -1 lets a card without a remote row be pushed even at g 0. Equal versions
        // are not pushed.
        if (state.g > remoteVersion.value(id, -1))
            out.append(SyncedRow{id, state.toJson(), QDateTime::fromMSecsSinceEpoch(state.g), std::nullopt});
    }
    return out;
}

} // namespace lectorio
