/*
 * Holds the user's banked days, today's steps and the per-day history in memory and mirrors them
 * to preferences. Loading fixes the namespace that later writes use, so it comes before any
 * change; marking a step and merging remote data load first when needed. Both update memory, then
 * write the whole state as one batch and then signal the change. Queries compute from memory and
 * the clock. Separately, the merge functions combine a guest's stored values with a user's,
 * working on the stored text and not on the store.
 */
#include "services/devotional/progress/devotional_streak_store.h"

#include "services/devotional/progress/devotional_streak_codec.h"
#include "platform/preference_store.h"
#include "services/session/guest_value_merges.h"
#include "utils/json.h"

#include <QPointer>

#include <algorithm>

namespace lectorio {
namespace {

// These are base names; the loaded namespace is appended to each before a read or write.
const QString kCompletedDaysKey = QStringLiteral("devotional_completed_days");
const QString kDayStepCountsKey = QStringLiteral("devotional_day_step_counts");
const QString kDayStepIdsKey = QStringLiteral("devotional_day_step_ids");
const QString kTodayStepsKey = QStringLiteral("devotional_today_steps");
const QString kReturnCelebratedKey = QStringLiteral("devotional_return_celebrated_on");

Json streakCountsJson(const QMap<QString, int> &counts)
{
    // Starting from an object makes an empty map store as {}, which still passes the object check
    // of a later guest merge.
    Json out = Json::object();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out[it.key().toStdString()] = it.value();
    return out;
}

Json streakIdsJson(const QMap<QString, QStringList> &ids)
{
    Json out = Json::object();
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        out[it.key().toStdString()] = Json(it.value());
    return out;
}

// The user's order comes first and the guest's new entries follow: [a, b] with [b, c] gives [a, b,
// c]. It serves for days as well as steps.
QStringList unitedSteps(QStringList user, const QStringList &guest)
{
    for (const QString &id : guest)
        if (!user.contains(id))
            user << id;
    return user;
}

// Whether both stored values are JSON of the type: the decoders read a damaged value as
// empty, and a merge of it would write over what it held.
bool bothRead(const QString &guest, const QString &user, json::Type type)
{
    try {
        return json::hasType(json::parse(guest), type) && json::hasType(json::parse(user), type);
    } catch (const std::exception &) {
        return false;
    }
}

// A guest's days join the user's at a sign-in as the account's row would:
// every day banked on either side once, the larger count and all the steps of a day.
std::optional<QString> mergeGuestBankedDays(const QString &guest, const QString &user)
{
    if (!bothRead(guest, user, json::Type::Array))
        return std::nullopt;
    return json::dump(Json(unitedSteps(decodeBankedDays(user), decodeBankedDays(guest))));
}

std::optional<QString> mergeGuestDayStepCounts(const QString &guest, const QString &user)
{
    if (!bothRead(guest, user, json::Type::Object))
        return std::nullopt;
    QMap<QString, int> counts = decodeDayStepCounts(user);
    const QMap<QString, int> guestCounts = decodeDayStepCounts(guest);
    // The larger count is taken, not the sum, so merging the same guest data twice changes
    // nothing: 2 and 5 give 5.
    for (auto it = guestCounts.cbegin(); it != guestCounts.cend(); ++it)
        counts[it.key()] = std::max(counts.value(it.key(), 0), it.value());
    return json::dump(streakCountsJson(counts));
}

std::optional<QString> mergeGuestDayStepIds(const QString &guest, const QString &user)
{
    if (!bothRead(guest, user, json::Type::Object))
        return std::nullopt;
    QMap<QString, QStringList> ids = decodeDayStepIds(user);
    const QMap<QString, QStringList> guestIds = decodeDayStepIds(guest);
    for (auto it = guestIds.cbegin(); it != guestIds.cend(); ++it)
        ids[it.key()] = unitedSteps(ids.value(it.key()), it.value());
    return json::dump(streakIdsJson(ids));
}

// The steps of the later day; of the same day, those of both.
std::optional<QString> mergeGuestTodaySteps(const QString &guest, const QString &user)
{
    // Gives an empty string when the date is missing or not a string, which sorts before any real
    // date.
    const auto dateOf = [](const QString &text) {
        try {
            const Json value = json::parse(text);
            if (value.is_object() && value.contains("date") && value["date"].is_string())
                return json::toQString(value["date"]);
        } catch (const std::exception &) {
        }
        return QString();
    };
    if (!bothRead(guest, user, json::Type::Object))
        return std::nullopt;
    const QString guestDate = dateOf(guest);
    const QString userDate = dateOf(user);
    // A guest value without a date never wins, while a dated guest value replaces a user value
    // without one.
    if (guestDate.isEmpty() || guestDate < userDate)
        return user;
    if (guestDate > userDate)
        return guest;
    // From here both dates are equal and not empty, so each decode below accepts its own side's
    // list.
    Json today = Json::object();
    today["date"] = userDate;
    today["ids"] = Json(unitedSteps(decodeTodaySteps(user, userDate), decodeTodaySteps(guest, guestDate)));
    return json::dump(today);
}

// Objects at namespace scope in one source file are built from top to bottom, so the key strings
// must stay above these registrations.
const GuestValueMergeRegistration kGuestBankedDaysMerge(kCompletedDaysKey, mergeGuestBankedDays);
const GuestValueMergeRegistration kGuestDayStepCountsMerge(kDayStepCountsKey, mergeGuestDayStepCounts);
const GuestValueMergeRegistration kGuestDayStepIdsMerge(kDayStepIdsKey, mergeGuestDayStepIds);
const GuestValueMergeRegistration kGuestTodayStepsMerge(kTodayStepsKey, mergeGuestTodaySteps);

} // namespace

DevotionalStreakStore::DevotionalStreakStore(UserKeys keys, DevotionalClock clock, QObject *parent)
    : DevotionalStreakSyncStore(parent), _keys(std::move(keys)), _clock(std::move(clock))
{
}

DevotionalStreakStore &DevotionalStreakStore::instance()
{
    // Built on the first call, with the session's keys; later calls return the same store.
    static DevotionalStreakStore store(UserKeys::session(), devotionalProcessClock());
    return store;
}

QCoro::Task<> DevotionalStreakStore::initialize()
{
    const PreferenceStore &prefs = _keys.preferences();
    _namespace = _keys.currentNamespace();
    // The clock is read once, so pruning and today's key agree even when midnight falls during the
    // load.
    const QDateTime now = _now();
    _bankedDays = decodeBankedDays(devotionalStoredText(prefs, devotionalKeyIn(kCompletedDaysKey, _namespace)));
    _dayStepCounts = decodeDayStepCounts(devotionalStoredText(prefs, devotionalKeyIn(kDayStepCountsKey, _namespace)));
    _dayStepIds = pruneDayStepIds(
        decodeDayStepIds(devotionalStoredText(prefs, devotionalKeyIn(kDayStepIdsKey, _namespace))), now);
    // Must be set before the two steps below: the decoder checks the stored date against it and
    // the history is corrected under it.
    _todayKey = devotionalDateKey(now);
    _todaySteps = decodeTodaySteps(devotionalStoredText(prefs, devotionalKeyIn(kTodayStepsKey, _namespace)), _todayKey);
    _syncTodayHistory();
    _initialized = true;
    Q_EMIT changed();
    co_return;
}

// Today's list decides over the history. If the stored count for today is 3 but the list is empty,
// the day's count and ids are removed.
void DevotionalStreakStore::_syncTodayHistory()
{
    if (_todaySteps.isEmpty()) {
        _dayStepCounts.remove(_todayKey);
        _dayStepIds.remove(_todayKey);
        return;
    }
    _dayStepCounts[_todayKey] = int(_todaySteps.size());
    _dayStepIds[_todayKey] = _todaySteps;
}

// Only the list is cleared on a new day; the finished day stays in the counts and ids under its
// own key.
void DevotionalStreakStore::_rolloverIfNeeded(const QString &dayKey)
{
    if (_todayKey == dayKey)
        return;
    _todayKey = dayKey;
    _todaySteps.clear();
}

// The flag is only ever raised, so a change the caller noted earlier is not lost.
void DevotionalStreakStore::_bankTodayWhenRuleHolds(bool &changed)
{
    // One step of any kind banks the day.
    if (!_todaySteps.isEmpty() && !_bankedDays.contains(_todayKey)) {
        _bankedDays << _todayKey;
        changed = true;
    }
}

// The id is taken by value because the coroutine may suspend and outlive the caller's string. The
// result is false for a repeated step, and also for a new step on a day already banked, which is
// still saved and signalled.
QCoro::Task<bool> DevotionalStreakStore::setStepDone(QString stepId)
{
    // The store may be destroyed while this coroutine waits; the guard is checked after each wait
    // before a member is touched.
    QPointer self(this);
    if (!_initialized) {
        co_await initialize();
        if (!self)
            co_return false;
    }
    // Must come before the lookup, or a step done yesterday would count as already done today.
    _rolloverIfNeeded(devotionalDateKey(_now()));
    if (_todaySteps.contains(stepId))
        co_return false;
    // Decided before the first write, so two steps marked at once bank the day once.
    const bool wasBanked = _bankedDays.contains(_todayKey);
    _todaySteps << stepId;
    _syncTodayHistory();
    bool changedAnything = false;
    _bankTodayWhenRuleHolds(changedAnything);
    // Memory is complete before the wait, so a second call made during the write already sees this
    // step.
    co_await _persist();
    if (self)
        Q_EMIT changed();
    co_return !wasBanked;
}

QCoro::Task<> DevotionalStreakStore::_persist()
{
    // The namespace and values of this moment: a write finishing after a
    // change of user still lands under the user it belongs to.
    PreferenceBatch batch;
    batch.set(devotionalKeyIn(kCompletedDaysKey, _namespace), json::dump(Json(_bankedDays)))
        .set(devotionalKeyIn(kDayStepCountsKey, _namespace), json::dump(streakCountsJson(_dayStepCounts)))
        .set(devotionalKeyIn(kDayStepIdsKey, _namespace), json::dump(streakIdsJson(_dayStepIds)));
    // This is the shape decodeTodaySteps reads back; the date lets a later load discard the list
    // on another day.
    Json today = Json::object();
    today["date"] = _todayKey;
    today["ids"] = Json(_todaySteps);
    batch.set(devotionalKeyIn(kTodayStepsKey, _namespace), json::dump(today));
    co_await _keys.preferences().writeInBackground(std::move(batch));
}

bool DevotionalStreakStore::isTodayBanked() const { return _bankedDays.contains(devotionalDateKey(_now())); }

// Computed anew from the clock at each call, so the value can change at midnight without a changed
// signal.
int DevotionalStreakStore::currentStreak() const { return devotionalCurrentStreak(_bankedDays, _now()); }

int DevotionalStreakStore::longestStreak() const { return devotionalLongestStreak(_bankedDays); }

QList<DevotionalDayMark> DevotionalStreakStore::weekMarks() const
{
    return devotionalWeekMarks(_bankedDays, _dayStepCounts, _now(), _todaySteps);
}

QList<DevotionalDayMark> DevotionalStreakStore::monthMarks() const
{
    return devotionalMonthMarks(_bankedDays, _dayStepCounts, _now(), _todaySteps);
}

// Does not load the store itself: before initialisation it answers false and writes nothing.
QCoro::Task<bool> DevotionalStreakStore::claimReturnCelebration()
{
    if (!_initialized || !isTodayBanked())
        co_return false;
    co_return co_await _markCelebratedToday();
}

QCoro::Task<> DevotionalStreakStore::noteCelebrationShown()
{
    if (_initialized)
        (void)co_await _markCelebratedToday();
}

QCoro::Task<bool> DevotionalStreakStore::_markCelebratedToday()
{
    const QString todayKey = devotionalDateKey(_now());
    const QString key = devotionalKeyIn(kReturnCelebratedKey, _namespace);
    // An absent value or another day's key differs from today's, so both lead to a write; the one
    // stored key is simply overwritten each day.
    if (devotionalStoredText(_keys.preferences(), key) == todayKey)
        co_return false;
    PreferenceBatch batch;
    batch.set(key, todayKey);
    co_await _keys.preferences().writeInBackground(std::move(batch));
    co_return true;
}

// Entries are only added or raised, never removed or lowered, so applying the same remote data
// again reports no change.
QCoro::Task<bool> DevotionalStreakStore::mergeRemote(QStringList bankedDays, QMap<QString, int> dayStepCounts,
                                                     std::optional<QString> todayKey, QStringList todaySteps)
{
    QPointer self(this);
    if (!_initialized) {
        co_await initialize();
        if (!self)
            co_return false;
    }
    bool changedAnything = false;
    for (const QString &day : std::as_const(bankedDays)) {
        if (!_bankedDays.contains(day)) {
            _bankedDays << day;
            changedAnything = true;
        }
    }
    for (auto it = dayStepCounts.cbegin(); it != dayStepCounts.cend(); ++it) {
        // A local 3 stays against a remote 2; a day unknown here counts as 0.
        if (_dayStepCounts.value(it.key(), 0) < it.value()) {
            _dayStepCounts[it.key()] = it.value();
            changedAnything = true;
        }
    }
    // The comparison is with the day of the last load or step, not a fresh clock reading. For
    // another key the remote steps are ignored, though the days and counts above are still merged.
    if (todayKey && *todayKey == _todayKey) {
        for (const QString &step : std::as_const(todaySteps)) {
            if (!_todaySteps.contains(step)) {
                _todaySteps << step;
                changedAnything = true;
            }
        }
        // The united list can outgrow both counts: local a and b with remote c make 3 while each
        // side may have said 2. A count already above the list's size is kept.
        if (_dayStepCounts.value(_todayKey, 0) < _todaySteps.size()) {
            _dayStepCounts[_todayKey] = int(_todaySteps.size());
            changedAnything = true;
        }
        if (changedAnything && !_todaySteps.isEmpty())
            _dayStepIds[_todayKey] = _todaySteps;
        // Runs after the lists are joined, so a step that came only from the remote side banks
        // today too.
        _bankTodayWhenRuleHolds(changedAnything);
    }
    // Without a change there is neither a write nor a signal.
    if (!changedAnything)
        co_return false;
    co_await _persist();
    if (self)
        Q_EMIT changed();
    co_return true;
}

} // namespace lectorio
