/*
 * Counts devotional events into one in-memory day, times the steps with a dwell tracker and sends
 * whole-day snapshots through the base recorder's flush. Counting methods fetch the day through
 * _today(), which closes the old day when the local date has changed, and then call _mark() to ask
 * for a send. Step time stays in the tracker until _sendToday() folds it into the day. The two
 * send coroutines copy what they need before their first wait, because the recorder may be gone
 * when they resume.
 */
#include "features/devotional/application/devotional_telemetry.h"

#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "platform/preference_store.h"
#include "services/bible/bible_canon.h"
#include "services/telemetry/daily_telemetry_flush.h"
#include "services/telemetry/telemetry_snapshot_transport.h"

#include <algorithm>

namespace lectorio {
namespace {

QString devotionalTodayKey(const TelemetryClock &clock)
{
    // Converted to local time before the date is taken, so the day turns at local midnight and not
    // at UTC midnight.
    return telemetryDayKey(clock().toLocalTime().date());
}

} // namespace

// The base class is built before the members, so _clock is ready when _day takes its key from it.
// Only dwellClock is moved out of options, which leaves debounce valid in the body.
DevotionalTelemetry::DevotionalTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent)
    : DailyTelemetryRecorder(transport, options, parent),
      _streak(options.streak ? options.streak : &DevotionalStreakStore::instance()),
      _profile(options.profile ? options.profile : &DevotionalProfileStore::instance()),
      _plan(options.plan ? options.plan : &DevotionalReadingPlanStore::instance()), _day(devotionalTodayKey(_clock)),
      _dwell(new SlideDwellTracker(kStepMsCap, std::nullopt, std::move(options.dwellClock), this))
{
    startFlush(options.debounce, _enabled);
    // Leaving the foreground banks the step's time: send it at once.
    _dwell->onBanked = [this] { _mark(true); };
}

DevotionalTelemetry::~DevotionalTelemetry() = default;

DevotionalTelemetry &DevotionalTelemetry::instance()
{
    // Never destroyed: a session closing at exit still reports.
    static DevotionalTelemetry *service = new DevotionalTelemetry(telemetryTransport(TelemetryStream::devotional), {});
    return *service;
}

void DevotionalTelemetry::pageOpened()
{
    if (!_enabled)
        return;
    _today().opens += 1;
    _mark();
}

void DevotionalTelemetry::sessionStarted(int level)
{
    if (!_enabled)
        return;
    DevotionalTelemetryDay &today = _today();
    today.sessionsStarted += 1;
    // Keeps the day's highest level: a session at level 3 followed by one at level 2 leaves 3.
    today.maxLevel = std::max<qint64>(today.maxLevel, level);
    _mark();
}

void DevotionalTelemetry::sessionCompleted()
{
    if (!_enabled)
        return;
    _today().sessionsCompleted += 1;
    _mark();
}

void DevotionalTelemetry::sessionEnded()
{
    if (!_enabled)
        return;
    // The step is left before the flush is asked for, so the time it banks belongs to the snapshot
    // that closes the session.
    _dwell->leave();
    _mark(true);
}

void DevotionalTelemetry::stepViewed(DevotionalStepKind kind)
{
    if (!_enabled)
        return;
    // Fetched before the tracker enters the step: a change of day resets the tracker, which would
    // wipe a step entered just before.
    DevotionalTelemetryDay &today = _today();
    const QString key = devotionalTelemetryKindKey(kind);
    _dwell->enter(key);
    today.stepOpens.bump(key);
    _mark();
}

void DevotionalTelemetry::stepResumed(DevotionalStepKind kind)
{
    if (!_enabled)
        return;
    // Called only for its change of day, so that the resumed step is timed under the current date.
    // Resuming adds no opening and asks for no send.
    _today();
    _dwell->enter(devotionalTelemetryKindKey(kind));
}

void DevotionalTelemetry::stepLeft()
{
    if (_enabled)
        _dwell->leave();
}

void DevotionalTelemetry::stepCompleted(DevotionalStepKind kind)
{
    if (!_enabled)
        return;
    _today().stepDone.bump(devotionalTelemetryKindKey(kind));
    _mark();
}

void DevotionalTelemetry::quizGraded(bool correct)
{
    if (!_enabled)
        return;
    DevotionalTelemetryDay &today = _today();
    (correct ? today.quizRight : today.quizWrong) += 1;
    _mark();
}

QCoro::Task<> DevotionalTelemetry::flushPendingOnBoot()
{
    if (!_enabled)
        co_return;
    QCoro::Task<> resend = _transport.flushPending();
    co_await std::move(resend);
}

QCoro::Task<> DevotionalTelemetry::flush() { return _flush(); }

// Returns the day to count into, starting a new one when the local date no longer matches. The
// reference points at _day itself, so it must not be held across a later change of day.
DevotionalTelemetryDay &DevotionalTelemetry::_today()
{
    const QString key = devotionalTodayKey(_clock);
    if (key == _day.day)
        return _day;
    // The finished day waits in _closedDays for its own send. isEmpty() decides whether it is
    // worth one, so a day with nothing but quiz answers is not queued.
    if (_loaded && !_day.isEmpty()) {
        _closedDays.append(std::move(_day));
        _mark(true);
    }
    _day = DevotionalTelemetryDay(key);
    // _sendToday() builds the day's step time from _storedMs and the tracker's totals, so both
    // must restart here or yesterday's time would be counted again today.
    _storedMs.clear();
    _dwell->resetAll();
    return _day;
}

void DevotionalTelemetry::_ensureLoaded()
{
    if (_loaded)
        return;
    // Set before the read, so a failed read is not repeated and a stored record cannot be absorbed
    // twice, which would double its counts.
    _loaded = true;
    try {
        const std::optional<Json> value = storedTelemetryRecord(kDayKey);
        const std::optional<DevotionalTelemetryDay> stored =
            value ? DevotionalTelemetryDay::fromJson(*value) : std::nullopt;
        // A record of another date is ignored. For the same date the counts add up: 5 stored
        // openings and 2 made since the start give 7.
        if (stored && stored->day == _day.day) {
            _day.absorb(*stored);
            // Kept apart from _day.stepMs, which _sendToday() clears and rebuilds; without this
            // copy the stored time would vanish at the next send.
            _storedMs = stored->stepMs;
        }
    } catch (...) {
    }
}

// Adds what the stores know to the day. Numbers only rise and banked only turns on, so a lower
// reading later in the day undoes nothing, while the mode and depth follow the latest profile. A
// store that is not ready leaves its fields as they were.
void DevotionalTelemetry::_stamp(DevotionalTelemetryDay &day) const
{
    // The store's day must be the stamped one, or the streak of another date would be written into
    // this record.
    if (_streak && _streak->isInitialized() && _streak->currentDayKey() == day.day) {
        day.streak = std::max<qint64>(day.streak, _streak->currentStreak());
        day.banked = day.banked || _streak->isTodayBanked();
        day.stepsDone = std::max<qint64>(day.stepsDone, _streak->isStepDone(QStringLiteral("scripture")) ? 1 : 0);
    }
    if (_profile && _profile->isLoaded()) {
        day.readingMode = scriptureReadingModeName(_profile->profile().readingMode);
        day.depth = devotionalDepthName(_profile->profile().depth);
    }
    if (_plan && _plan->isLoaded()) {
        const QMap<QString, int> read = _plan->completedChapters();
        qint64 chapters = 0;
        qint64 books = 0;
        for (auto it = read.cbegin(); it != read.cend(); ++it) {
            chapters += it.value();
            const int canon = BibleCanon::instance().chapterCount(it.key());
            // A book counts once its completed chapters reach the canon's number: 3 of 4 adds
            // three chapters and no book, 4 of 4 adds the book too. A canon count below 1 never
            // completes a book, though its chapters still enter the total.
            if (canon >= 1 && it.value() >= canon)
                ++books;
        }
        day.planChapters = std::max(day.planChapters, chapters);
        day.planBooks = std::max(day.planBooks, books);
    }
}

QCoro::Task<> DevotionalTelemetry::_sendClosedDay(QPointer<DevotionalTelemetry> self)
{
    // Taken off the list before the first wait, so a later call moves on to the next day. The list
    // must not be empty here.
    const DevotionalTelemetryDay closed = self->_closedDays.takeFirst();
    TelemetrySnapshotTransport *transport = &self->_transport;
    // Copied into the coroutine's frame so that the callable outlives the task it starts, even if
    // the recorder is destroyed during the wait.
    const DeviceIdSource deviceId = self->_deviceId;
    const QString id = co_await deviceId();
    // Sent once; a failure is not parked.
    (void)co_await transport->send(closed.toPayload(id));
}

QCoro::Task<bool> DevotionalTelemetry::_sendToday(QPointer<DevotionalTelemetry> self)
{
    DevotionalTelemetryDay &today = self->_day;
    self->_stamp(today);
    // Banks the step still on screen, so the totals read below include its time up to now.
    self->_dwell->_bank();
    // The time stored before this process, then this process's, each kind capped.
    TelemetryCounts ms = self->_storedMs;
    for (auto it = self->_dwell->totalsMs().cbegin(); it != self->_dwell->totalsMs().cend(); ++it)
        ms.add(it.key(), it.value());
    // Rebuilt from nothing at each send, so repeated sends do not add the same time twice. With
    // 3000000 ms stored and 1000000 ms measured since, the sum of 4000000 is cut to the cap of
    // 3600000.
    today.stepMs.clear();
    for (const auto &[key, value] : ms.entries())
        today.stepMs.add(key, std::min(value, kStepMsCap));
    // A copy, because events may change _day during the waits below; what is stored and what is
    // sent stay the same record.
    const DevotionalTelemetryDay record = today;
    try {
        // Stored before the send, so the counts are kept whatever the network does. A failed write
        // is swallowed and the snapshot still goes out.
        PreferenceStore::instance().setString(kDayKey, QString::fromStdString(record.toJson().dump()));
    } catch (...) {
    }
    TelemetrySnapshotTransport *transport = &self->_transport;
    const DeviceIdSource deviceId = self->_deviceId;
    const QString id = co_await deviceId();
    co_return co_await sendOrParkTelemetry(transport, record.toPayload(id));
}

} // namespace lectorio
