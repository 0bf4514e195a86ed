/*
 * Gathers counts in one in-memory day record while a tracker times the panel on screen. The
 * counting calls reach the record through _today(), which first closes the old day if the local
 * date has changed. A flush banks the running time, saves the record under a single key and sends
 * the day's totals; a refused snapshot is parked in the transport. What earlier runs stored is
 * merged in once by _ensureLoaded(). The sending coroutines are static and hold a QPointer,
 * because the service may be destroyed while they wait.
 */
#include "features/reader_core/application/telemetry/bible_telemetry.h"

#include "platform/preference_store.h"
#include "services/telemetry/daily_telemetry_flush.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/async.h"
#include "utils/json_lenient.h"

namespace lectorio {

// The base is built first, so it receives the options before dwellClock is moved out, and _clock
// is ready when the first day key is read.
BibleTelemetry::BibleTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent)
    : DailyTelemetryRecorder(transport, options, parent),
      _tracker(new SlideDwellTracker(kDwellCapMs, std::nullopt, std::move(options.dwellClock), this)),
      _day(bibleTodayKey(_clock()))
{
    startFlush(options.debounce, _enabled);
    _tracker->onBanked = [this] { _mark(true); };
}

BibleTelemetry::~BibleTelemetry() = default;

BibleTelemetry &BibleTelemetry::instance()
{
    // Never destroyed: a reader closing at exit still reports.
    static BibleTelemetry *service = new BibleTelemetry(telemetryTransport(TelemetryStream::bible), {});
    return *service;
}

void countBibleReaderAction(const QString &action) { BibleTelemetry::instance().action(action); }

void BibleTelemetry::action(const QString &name)
{
    if (!_enabled)
        return;
    _today().actions.bump(name);
    _mark();
}

void BibleTelemetry::sheetOpened(const QString &name)
{
    if (!_enabled)
        return;
    _today().sheets.bump(name);
    _mark();
}

void BibleTelemetry::pageOpened()
{
    if (!_enabled)
        return;
    _today().opens += 1;
    _mark();
}

void BibleTelemetry::pageLeft()
{
    if (!_enabled)
        return;
    // Called for the date change alone: time from before it must be banked to the old day before
    // the tracker leaves the panel.
    _today();
    _tracker->leave();
    _panelOwner.clear();
    _panelKey.reset();
    _mark(true);
}

void BibleTelemetry::panelShown(const QObject *owner, const QString &key)
{
    if (!_enabled || (owner == _panelOwner && key == _panelKey))
        return;
    // Any date change is settled before enter(), so the previous panel's time up to now stays with
    // the day that ended.
    BibleTelemetryDay &today = _today();
    _panelOwner = owner;
    _panelKey = key;
    _tracker->enter(key);
    today.panels.bump(key);
    _mark();
}

void BibleTelemetry::panelHidden(const QObject *owner)
{
    // When one sheet replaces another, the new panel may be shown before the old owner is
    // destroyed; the old one's late hide must not stop the new timing.
    if (!_enabled || !owner || owner != _panelOwner)
        return;
    _today();
    _panelOwner.clear();
    _panelKey.reset();
    _tracker->leave();
    _mark();
}

BibleTelemetryDay &BibleTelemetry::_today()
{
    const QString key = bibleTodayKey(_clock());
    if (key == _day.day)
        return _day;
    // The order matters: bank the running time, copy the totals into the old record, and only then
    // reset the tracker. A panel still open is entered again under the new day, so its time
    // continues there without a second opening being counted.
    _tracker->_bank();
    _day.setDwell(_tracker->totalsMs(), kDwellCapMs);
    if (!_day.isEmpty())
        _closedDays.append(std::move(_day));
    _day = BibleTelemetryDay(key);
    _todayUnsent = false;
    _tracker->resetAll();
    if (_panelKey)
        _tracker->enter(*_panelKey);
    // The finished day goes out now, after the stored record has been read.
    if (!_closedDays.isEmpty())
        _mark(true);
    return _day;
}

// Must run before the first _persist(), which writes to the same key and would replace what
// earlier runs stored.
void BibleTelemetry::_ensureLoaded()
{
    if (_loaded)
        return;
    // Set before the read, so a record that is missing or fails to parse is not tried again in
    // this run.
    _loaded = true;
    try {
        const std::optional<Json> value = storedTelemetryRecord(kDayKey);
        std::optional<BibleTelemetryDay> stored = value ? BibleTelemetryDay::fromJson(*value) : std::nullopt;
        if (!stored)
            return;
        if (stored->day == _day.day) {
            _day.absorb(*stored);
            // setDwell() rebuilds ms from the prior dwell plus this run's totals, so stored time
            // that was not frozen here would vanish at the next flush. With 60000 ms stored and
            // 5000 ms run, the next total is 65000.
            _day.freezePriorDwell();
            _todayUnsent = json::isTrue(*value, "unsent");
            return;
        }
        // A day that ended in this run before the stored record was read:
        // its stored counts and time come first.
        for (BibleTelemetryDay &closed : _closedDays) {
            if (closed.day != stored->day)
                continue;
            // This run's time is set aside and ms emptied, so that after absorb() ms holds the
            // stored time alone and freezing it does not count the run twice. Stored 30000 and run
            // 12000 give 42000.
            QMap<QString, qint64> run;
            for (const auto &[name, ms] : closed.ms.entries())
                run.insert(name, ms);
            closed.ms.clear();
            closed.absorb(*stored);
            closed.freezePriorDwell();
            closed.setDwell(run, kDwellCapMs);
            return;
        }
        // An earlier day that found the pending slot taken is still to go.
        if (json::isTrue(*value, "unsent") && stored->day < _day.day)
            _closedDays.prepend(std::move(*stored));
    } catch (...) {
    }
}

// The unsent mark sits beside the record's own fields: fromJson() passes over it and
// _ensureLoaded() reads it from the raw value. A failed write is swallowed and the counts in
// memory stay.
void BibleTelemetry::_persist(const BibleTelemetryDay &record, bool unsent)
{
    try {
        Json stored = record.toJson();
        if (unsent)
            stored["unsent"] = true;
        PreferenceStore::instance().setString(kDayKey, QString::fromStdString(stored.dump()));
    } catch (...) {
    }
}

// Day keys are yyyy-MM-dd, so comparing them as text follows date order. An empty slot, an
// unreadable one or one without a text "p_day" counts as no earlier day.
bool BibleTelemetry::_earlierDayParked(const QString &day) const
{
    try {
        const std::optional<Json> parked = storedTelemetryRecord(_transport.pendingKey());
        if (!parked || !parked->is_object())
            return false;
        const auto parkedDay = parked->find("p_day");
        return parkedDay != parked->end() && parkedDay->is_string()
               && QString::fromStdString(parkedDay->get<std::string>()) < day;
    } catch (...) {
        return false;
    }
}

QCoro::Task<bool> BibleTelemetry::_sendOrPark(QPointer<BibleTelemetry> self, BibleTelemetryDay record)
{
    // Taken before the first suspension, since self may be null after any co_await; the transport
    // outlives the service.
    TelemetrySnapshotTransport *transport = &self->_transport;
    const DeviceIdSource deviceId = self->_deviceId;
    // An earlier day's snapshot goes first; it stays parked until accepted.
    if (self->_earlierDayParked(record.day))
        co_await transport->flushPending();
    const QString id = co_await deviceId();
    const Json payload = record.toPayload(id);
    const bool accepted = co_await transport->send(payload);
    // The date can change during the send, and the flag speaks for today's record only, so the
    // result for a finished day leaves it alone.
    if (self && record.day == self->_day.day)
        self->_todayUnsent = !accepted;
    if (accepted)
        transport->clearParked(payload);
    else if (!transport->park(payload) && self && record.day == self->_day.day)
        // The slot keeps an earlier day: this one waits in the stored record.
        self->_persist(record, true);
    co_return accepted;
}

QCoro::Task<> BibleTelemetry::_sendClosedDay(QPointer<BibleTelemetry> self)
{
    // takeFirst() needs a non-empty list, which _hasClosedDay() reports.
    const BibleTelemetryDay closed = self->_closedDays.takeFirst();
    (void)co_await _sendOrPark(self, closed);
}

QCoro::Task<bool> BibleTelemetry::_sendToday(QPointer<BibleTelemetry> self)
{
    self->_tracker->_bank();
    self->_day.setDwell(self->_tracker->totalsMs(), kDwellCapMs);
    const BibleTelemetryDay record = self->_day;
    // Saved before the network step, so the counts survive if the program ends during the send.
    // This write carries no unsent mark; _sendOrPark() saves again with one if today's snapshot is
    // neither accepted nor parked.
    self->_persist(record);
    co_return co_await _sendOrPark(self, record);
}

QCoro::Task<> BibleTelemetry::flushPendingOnBoot()
{
    if (!_enabled)
        co_return;
    QPointer<BibleTelemetry> self(this);
    TelemetrySnapshotTransport *transport = &_transport;
    co_await transport->flushPending();
    // With the slot still taken, days waiting behind it could not be parked if refused, so nothing
    // more is sent now.
    if (!self || transport->hasPending())
        co_return;
    self->_ensureLoaded();
    // What waited behind the parked snapshot goes out now the slot is free.
    if (self->_todayUnsent)
        self->_flusher->setDirty();
    if (self->_flusher->isDirty() || !self->_closedDays.isEmpty())
        co_await self->_flusher->flush();
}

} // namespace lectorio
