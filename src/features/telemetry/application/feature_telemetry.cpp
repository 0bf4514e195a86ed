/*
 * Keeps the counters of the current local day and sends them, together with days that closed
 * unsent, through the telemetry transport. locationChanged and recordEvent call _rollDay first, so
 * that a change lands in the right day, then update _today or the tracker and call _mark. Dwell
 * time is held apart from _today, in _baseMs for earlier runs and in _tracker for this one, and is
 * joined in _todayWithDwell. Storage has room for one day record under kDayKey, so code that marks
 * it as sent has to compare the day first.
 */
#include "features/telemetry/application/feature_telemetry.h"

#include "features/telemetry/application/feature_screen_keys.h"
#include "platform/preference_store.h"
#include "services/telemetry/daily_telemetry_flush.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/async.h"
#include "utils/json_lenient.h"

#include <algorithm>

namespace lectorio {

// The base is constructed before the members, so _clock is ready when _today gets its key, and
// options reaches the base before its dwellClock is moved out.
FeatureTelemetry::FeatureTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent)
    : DailyTelemetryRecorder(transport, options, parent),
      _tracker(new SlideDwellTracker(kDwellCapMs, std::nullopt, std::move(options.dwellClock), this)),
      _today(telemetryDayKey(_clock().date()))
{
    startFlush(options.debounce, true);
    _tracker->onBanked = [this] { _mark(true); };
}

FeatureTelemetry::~FeatureTelemetry() = default;

FeatureTelemetry &FeatureTelemetry::instance()
{
    // Never destroyed: it may be used until the process ends.
    static FeatureTelemetry *recorder = new FeatureTelemetry(telemetryTransport(TelemetryStream::feature), {});
    return *recorder;
}

// Needs a call after each change, also for locations without a key, since those end the time of
// the screen in front.
void FeatureTelemetry::locationChanged(const QString &location)
{
    if (!_enabled)
        return;
    const std::optional<QString> key = featureScreenKey(location);
    if (key) {
        // Moving within a screen is no new open: "/paths/1" and "/paths/2" both give
        // "path_session", and the running dwell time goes on.
        if (key == _currentScreen)
            return;
        // Rolled before enter, so that after midnight the time of the previous screen is banked
        // into the day that closes. The reference stays good because _rollDay returns the member
        // itself.
        FeatureTelemetryDay &today = _rollDay();
        _currentScreen = key;
        _tracker->enter(*key);
        today.opens[*key] += 1;
        _mark();
        return;
    }
    if (!_currentScreen)
        return;
    _rollDay();
    // With no current screen, a return to the same one counts again: Bible, welcome, Bible makes
    // two opens.
    _currentScreen.reset();
    _tracker->leave();
    _mark();
}

void FeatureTelemetry::recordEvent(const QString &key)
{
    if (!_enabled || !isFeatureEventKey(key))
        return;
    // Events share the opens map with screens, so "bible_tap" stands beside "bible". They have no
    // dwell time.
    _rollDay().opens[key] += 1;
    _mark();
}

QCoro::Task<> FeatureTelemetry::flushPendingOnBoot()
{
    if (!_enabled)
        co_return;
    // The recorder may be destroyed while this coroutine is suspended, so self is checked after
    // the wait. The transport outlives the recorder and is held by plain pointer.
    QPointer<FeatureTelemetry> self(this);
    TelemetrySnapshotTransport *transport = &_transport;
    co_await transport->flushPending();
    if (!self)
        co_return;
    // The test below reads _todayUnsent and _closedDays, which are incomplete until the stored
    // record is loaded.
    self->_ensureLoaded();
    // What waited behind the parked payload goes out once the slot is free.
    if (transport->hasPending() || (!self->_todayUnsent && self->_closedDays.isEmpty()))
        co_return;
    if (self->_todayUnsent)
        self->_flusher->setDirty();
    co_await self->_flusher->flush();
}

// _today keeps the key it already has. If the new day clock tells another date, the next _rollDay
// handles that as a day change.
void FeatureTelemetry::useClocks(const OneShotTimers &timers, DwellClock dwellClock, TelemetryClock dayClock)
{
    useTimers(timers);
    _tracker->useClock(std::move(dwellClock));
    _clock = std::move(dayClock);
}

// Any difference of the day key closes the day, also a clock set back. _currentScreen is kept, so
// a screen left open over midnight is not counted as opened again on the new day.
FeatureTelemetryDay &FeatureTelemetry::_rollDay()
{
    const QString day = telemetryDayKey(_clock().date());
    if (day == _today.day)
        return _today;
    // Banking comes first because _todayWithDwell reads the tracker's totals, and resetAll comes
    // last because it would discard them.
    _tracker->_bank();
    FeatureTelemetryDay closed = _todayWithDwell();
    if (!closed.isEmpty())
        _closedDays.append(std::move(closed));
    _today = FeatureTelemetryDay(day);
    _baseMs.clear();
    _todayUnsent = false;
    _tracker->resetAll();
    return _today;
}

// Works on a copy and leaves _baseMs and the tracker as they are, so repeated calls don't add the
// same time twice.
FeatureTelemetryDay FeatureTelemetry::_todayWithDwell() const
{
    FeatureTelemetryDay record = _today;
    record.ms = _baseMs;
    const QMap<QString, qint64> &run = _tracker->totalsMs();
    for (auto it = run.cbegin(); it != run.cend(); ++it)
        record.ms[it.key()] += it.value();
    // The cap applies to the sum of all runs: 10800000 ms stored and 7200000 ms from this run make
    // 18000000, recorded as 14400000.
    for (qint64 &ms : record.ms)
        ms = std::min(ms, kDwellCapMs);
    return record;
}

void FeatureTelemetry::_ensureLoaded()
{
    if (_loaded)
        return;
    // Set before reading, so a missing or unreadable record is not tried again and a stored one is
    // not added twice.
    _loaded = true;
    try {
        const std::optional<QString> text = PreferenceStore::instance().getString(kDayKey);
        if (!text)
            return;
        const Json value = json::parseOrNone(*text).value_or(Json());
        std::optional<FeatureTelemetryDay> stored = FeatureTelemetryDay::fromJson(value);
        if (!stored)
            return;
        const bool accepted = json::isTrue(value, "sent");
        if (stored->day == _today.day) {
            // Only the opens go into _today. Stored times belong in _baseMs, since _todayWithDwell
            // replaces the record's ms with that map and would drop them. The record is summed in
            // even when it was sent, because each send carries the day's full total: 3 opens
            // stored and 2 new ones go out as 5.
            FeatureTelemetryDay opens(_today.day);
            opens.opens = stored->opens;
            _today.absorb(opens);
            for (auto it = stored->ms.cbegin(); it != stored->ms.cend(); ++it)
                _baseMs[it.key()] += it.value();
            _todayUnsent = !accepted && !stored->isEmpty();
            return;
        }
        // The day may have changed before loading. The stored counters then join the waiting
        // record of the same day instead of forming a second one.
        for (FeatureTelemetryDay &closed : _closedDays) {
            if (closed.day == stored->day) {
                closed.absorb(*stored);
                return;
            }
        }
        // Accepted, empty and future records are dropped. The rest goes to the front, as the list
        // runs from oldest to newest.
        if (!accepted && !stored->isEmpty() && stored->day < _today.day)
            _closedDays.prepend(std::move(*stored));
    } catch (...) {
    }
}

void FeatureTelemetry::_persist(const FeatureTelemetryDay &record, bool sent)
{
    // A storage failure is swallowed: counting goes on in memory, and only the copy for the next
    // run is missing.
    try {
        Json stored = record.toJson();
        if (sent)
            stored["sent"] = true;
        PreferenceStore::instance().setString(kDayKey, QString::fromStdString(stored.dump()));
    } catch (...) {
    }
}

void FeatureTelemetry::_markStoredSent(const QString &day)
{
    try {
        const std::optional<QString> text = PreferenceStore::instance().getString(kDayKey);
        const Json value = text ? json::parseOrNone(*text).value_or(Json()) : Json();
        const std::optional<FeatureTelemetryDay> stored = FeatureTelemetryDay::fromJson(value);
        // By now the key may hold a newer day. Without this test, that day would be stored as
        // accepted and its counters left unsent after a restart.
        if (stored && stored->day == day)
            _persist(*stored, true);
    } catch (...) {
    }
}

namespace {

// Takes the transport and a copy of the record instead of the recorder, so it can finish after the
// recorder is gone.
QCoro::Task<bool> sendOrPark(TelemetrySnapshotTransport *transport, FeatureTelemetry::DeviceIdSource deviceId,
                             FeatureTelemetryDay record)
{
    const QString id = co_await deviceId();
    const Json payload = record.toPayload(id);
    QCoro::Task<bool> sending = sendOrParkTelemetry(transport, payload);
    co_return co_await std::move(sending);
}

} // namespace

QCoro::Task<> FeatureTelemetry::_sendClosedDay(QPointer<FeatureTelemetry> self)
{
    // Requires a non-empty _closedDays, which _hasClosedDay reports. The day leaves the list
    // before the send and is not put back, whatever the result.
    const FeatureTelemetryDay closed = self->_closedDays.takeFirst();
    const bool sent = co_await sendOrPark(&self->_transport, self->_deviceId, closed);
    if (self && sent)
        self->_markStoredSent(closed.day);
}

QCoro::Task<bool> FeatureTelemetry::_sendToday(QPointer<FeatureTelemetry> self)
{
    self->_tracker->_bank();
    const FeatureTelemetryDay record = self->_todayWithDwell();
    // Stored before the wait, so the counters survive if the process ends during the send.
    self->_persist(record, false);
    self->_todayUnsent = true;
    const bool sent = co_await sendOrPark(&self->_transport, self->_deviceId, record);
    if (!self || !sent)
        co_return false;
    // The day may have rolled during the send. _todayUnsent then describes the new day and must
    // not be cleared for the old one.
    if (record.day == self->_today.day) {
        self->_todayUnsent = false;
        self->_persist(record, true);
    }
    co_return true;
}

} // namespace lectorio
