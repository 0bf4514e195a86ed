/*
 * Carries the state of three stores to and from one remote row per user. A store change stamps the
 * moment and marks the state dirty, and a single push loop sends snapshots until no change is
 * left. A pull merges the row into the stores one after another, then queues a push if the result
 * differs from the row. The two paths meet in _queuePush, which starts a pull instead of a push
 * until one has succeeded for the signed-in user. The object or a store may be destroyed during a
 * wait, so both are checked again afterwards.
 */
#include "services/devotional/devotional_sync.h"

#include "services/backend/backend_client.h"
#include "services/devotional/devotional_sync_stores.h"
#include "services/session/device_registration_service.h"
#include "services/sync/sync_service.h"
#include "services/sync/unsent_study_edits.h"
#include "services/sync/user_row_sync.h"
#include "utils/async.h"

#include <QDebug>
#include <QScopeGuard>

#include <algorithm>

namespace lectorio {
namespace {

QCoro::Task<QString> devotionalProcessDeviceId()
{
    co_return co_await DeviceRegistrationService::instance().getDeviceId();
}

// "abc" gives "user_abc". No user gives an empty string, which _currentState takes as nothing to
// push.
QString namespaceOfUser(const QString &userId)
{
    return userId.isEmpty() ? QString() : QStringLiteral("user_") + userId;
}

} // namespace

DevotionalSync::DevotionalSync(DevotionalStateRemote::ClientSource client, DeviceIdSource deviceId, QObject *parent)
    : QObject(parent), _remote(std::move(client)), _deviceId(std::move(deviceId))
{
}

DevotionalSync &DevotionalSync::instance()
{
    static DevotionalSync sync(UserRowSync::_signedInClientOrNull, devotionalProcessDeviceId);
    return sync;
}

void DevotionalSync::attach(DevotionalProfileSyncStore *profile, DevotionalReadingPlanSyncStore *plan,
                            DevotionalStreakSyncStore *streak)
{
    _profile = profile;
    _plan = plan;
    _streak = streak;
    // UniqueConnection keeps one trigger per store however often stores are rebound.
    if (profile)
        connect(profile, &DevotionalProfileSyncStore::changed, this, &DevotionalSync::_onStoreChanged, Qt::UniqueConnection);
    if (plan)
        connect(plan, &DevotionalReadingPlanSyncStore::changed, this, &DevotionalSync::_onStoreChanged, Qt::UniqueConnection);
    if (streak)
        connect(streak, &DevotionalStreakSyncStore::changed, this, &DevotionalSync::_onStoreChanged, Qt::UniqueConnection);
    // Started after the connections, so that changes the merge makes in the stores already reach
    // _onStoreChanged.
    startDetached(pullAndMerge());
}

QCoro::Task<> DevotionalSync::pullAndMerge()
{
    const QString userId = _remote.signedInUserId();
    if (!_allBound() || userId.isEmpty())
        co_return;
    QPointer self(this);
    ++_pullsUnderWay;
    // Runs on every way out, exceptions included. Pulls can overlap, hence a count instead of a
    // flag.
    const auto endPull = qScopeGuard([self] {
        if (self)
            --self->_pullsUnderWay;
    });
    try {
        const std::optional<DevotionalRemoteRow> row = co_await _remote.pull();
        if (!self)
            co_return;
        // The row belongs to the user who asked for it; merging it after a switch would mix two
        // accounts.
        if (_remote.signedInUserId() != userId) {
            qInfo().noquote() << "[DevotionalSync] pull dropped (user changed)";
            co_return;
        }
        if (row) {
            const DevotionalRemoteState &state = row->state;
            if (!_allBound())
                co_return;
            co_await _streak->mergeRemote(state.bankedDays, state.dayStepCounts, state.todayKey, state.todaySteps);
            if (!self || !_allBound())
                co_return;
            const bool settingsReplaced = co_await _profile->applyRemoteProfile(state.profile, state.profileUpdatedAt);
            if (!self || !_allBound())
                co_return;
            if (settingsReplaced)
                SyncService::instance().reportKeptEdits(KeptEdits{.replacedSettings = 1});
            co_await _plan->mergeRemote(state.activeBookId, state.completed);
            if (!self)
                co_return;
        } else {
            // Without a row the profile store is still called, so that it can clear its note of a
            // guest's change.
            co_await _profile->applyRemoteProfile(std::nullopt, 0);
            if (!self || !_allBound())
                co_return;
        }
        const std::optional<DevotionalRemoteState> merged = _currentState();
        // Set only after the merge. Until then, store changes signalled during a user's first pull
        // queue nothing, and the comparison below covers them. Without a merged state the user
        // stays unpulled, and the next change pulls again.
        if (merged)
            _pulledUserId = userId;
        if (merged && (!row || *merged != row->state)) {
            // The stores now hold the row's state and more: a change after both.
            const QDateTime now = QDateTime::currentDateTimeUtc();
            // The merged state must count as later than the row even when this device's clock is
            // behind: a row of 12:00:05.000 met at 12:00:03 gives 12:00:05.001. The maximum also
            // keeps _changedAt from moving back.
            const QDateTime afterRow = row && row->updatedAt ? row->updatedAt->toUTC().addMSecs(1) : now;
            _changedAt = std::max({now, afterRow, _changedAt.value_or(now)});
            _queuePush();
        }
        qInfo().noquote() << QStringLiteral("[DevotionalSync] pull OK (remote %1)")
                                 .arg(row ? QStringLiteral("present") : QStringLiteral("absent"));
    } catch (...) {
        qWarning().noquote() << "[DevotionalSync] pull failed: " + describeException(std::current_exception());
    }
}

void DevotionalSync::_onStoreChanged()
{
    _changedAt = QDateTime::currentDateTimeUtc();
    _queuePush();
}

void DevotionalSync::_queuePush()
{
    const QString userId = _remote.signedInUserId();
    if (userId.isEmpty()) {
        // Forgotten at sign-out, so that the same user signing in again also starts with a pull.
        _pulledUserId.reset();
        return;
    }
    // A fresh device or a new sign-in reads the account's row before writing one.
    if (_pulledUserId != userId) {
        // A change during a running pull needs no second one: if that pull succeeds, its closing
        // comparison sees the change.
        if (_pullsUnderWay == 0)
            startDetached(pullAndMerge());
        return;
    }
    // A running loop finds the flag and goes round again, so two loops never push side by side.
    _dirty = true;
    if (!_pushing)
        startDetached(_runPushLoop());
}

std::optional<DevotionalRemoteState> DevotionalSync::_currentState() const
{
    if (!_allBound())
        return std::nullopt;
    const QString ns = namespaceOfUser(_remote.signedInUserId());
    // After a user switch the stores may still hold the former user's data, or have reloaded only
    // in part. All three must match before anything is read.
    if (ns.isEmpty() || _streak->loadedNamespace() != ns || _profile->loadedNamespace() != ns
        || _plan->loadedNamespace() != ns)
        return std::nullopt;
    DevotionalRemoteState state;
    state.bankedDays = _streak->bankedDays();
    state.dayStepCounts = _streak->dayStepCounts();
    state.todayKey = _streak->currentDayKey();
    state.todaySteps = _streak->todaySteps();
    state.profileUpdatedAt = _profile->profileUpdatedAt();
    // A time of 0 means that no dated change exists, so the profile is left out of the state.
    if (state.profileUpdatedAt >= 1)
        state.profile = _profile->profileJson();
    state.completed = _plan->completed();
    state.activeBookId = _plan->activeBookId();
    return state;
}

QCoro::Task<> DevotionalSync::_runPushLoop()
{
    QPointer self(this);
    _pushing = true;
    try {
        const QString deviceId = co_await _deviceId();
        while (self && _dirty) {
            // Cleared before the snapshot: a change arriving during the push sets it again and
            // gets its own round.
            _dirty = false;
            const std::optional<DevotionalRemoteState> state = _currentState();
            if (!state)
                break;
            const bool written = co_await _remote.push(*state, deviceId, _changedAt.value_or(QDateTime::currentDateTimeUtc()));
            if (!self)
                co_return;
            // One pull answers any number of refusals until it ends. That pull queues the next
            // push itself if the merged stores differ from the row.
            if (!written && !_pullingAfterRefusal) {
                qInfo().noquote() << "[DevotionalSync] the backend holds a later state; pulling";
                _pullingAfterRefusal = true;
                startDetached(_pullAfterRefusal(self));
            }
        }
    } catch (...) {
        qWarning().noquote() << "[DevotionalSync] push failed: " + describeException(std::current_exception());
    }
    if (self)
        _pushing = false;
}

// Static, with the pointer held in the coroutine's own frame, so that the check after the wait
// works even when the object is gone.
QCoro::Task<> DevotionalSync::_pullAfterRefusal(QPointer<DevotionalSync> self)
{
    co_await self->pullAndMerge();
    if (self)
        self->_pullingAfterRefusal = false;
}

} // namespace lectorio
