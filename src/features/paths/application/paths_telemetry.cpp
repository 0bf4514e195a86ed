/*
 * Counts user actions into the current day's record, sets that record aside when the local date
 * changes, and sends both kinds as whole-day snapshots. Every recording method takes the record
 * from _today(), which handles a change of date first, and then marks it for sending. Time on
 * screen is kept by the dwell tracker and copied into a record only when the day is closed or
 * sent. The send coroutines copy what they need out of the recorder before they first wait, since
 * it may be gone afterwards.
 */
#include "features/paths/application/paths_telemetry.h"

#include "services/devotional/progress/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/trivia_progress_store.h"
#include "platform/preference_store.h"
#include "services/telemetry/daily_telemetry_flush.h"
#include "services/telemetry/telemetry_snapshot_transport.h"

#include <algorithm>

namespace lectorio {

namespace {

// The program's stores, each only once it has loaded.
void stampPathsReach(PathsTelemetryDay &day)
{
    const PathProgressStore &paths = PathProgressStore::instance();
    if (paths.isInitialized()) {
        const qint64 done = std::count_if(paths.entries().cbegin(), paths.entries().cend(),
                                          [](const auto &entry) { return entry.second.completed; });
        // The larger value is kept, so a store that later reports less cannot lower what the day
        // has already reached.
        day.pathsDone = std::max(day.pathsDone, done);
    }
    const TriviaProgressStore &trivia = TriviaProgressStore::instance();
    if (trivia.isInitialized()) {
        day.chaptersDone = std::max<qint64>(day.chaptersDone, trivia.completedCount());
        day.bestMediumRun = std::max<qint64>(day.bestMediumRun, trivia.stats().bestMediumRun);
        day.bestHardRun = std::max<qint64>(day.bestHardRun, trivia.stats().bestHardRun);
    }
    const DevotionalStreakStore &streak = DevotionalStreakStore::instance();
    // The days must match because a closed day is stamped after midnight: today's banked state
    // must not be credited to yesterday's record.
    if (streak.isInitialized() && streak.currentDayKey() == day.day && streak.isTodayBanked())
        day.banked = true;
}

// Caps each mode's total at one hour: 4000000 ms is recorded as 3600000.
TelemetryCounts pathsDwellCounts(const QMap<QString, qint64> &totals)
{
    TelemetryCounts counts;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        counts.add(it.key(), std::min(it.value(), PathsTelemetry::kDwellCapMs));
    return counts;
}

} // namespace

QString triviaLevelKey(TriviaLevel level) { return triviaLevelName(level).toLower(); }

// Only the two testament scopes need a spelling of their own, with an underscore; the others use
// their scope name unchanged.
QString triviaScopeKey(TriviaScopeKind scope)
{
    switch (scope) {
    case TriviaScopeKind::oldTestament:
        return QStringLiteral("old_testament");
    case TriviaScopeKind::newTestament:
        return QStringLiteral("new_testament");
    default:
        return triviaScopeName(scope);
    }
}

QString triviaDifficultyKey(TriviaDifficulty difficulty)
{
    switch (difficulty) {
    case TriviaDifficulty::easy:
        return QStringLiteral("easy");
    case TriviaDifficulty::medium:
        return QStringLiteral("medium");
    case TriviaDifficulty::hard:
        break;
    }
    return QStringLiteral("hard");
}

// The base receives options as an lvalue, so stampReach and dwellClock can still be moved out
// here. _day needs the clock that the base has already set up.
PathsTelemetry::PathsTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent)
    : DailyTelemetryRecorder(transport, options, parent),
      _stampReach(options.stampReach ? std::move(options.stampReach) : stampPathsReach),
      _tracker(new SlideDwellTracker(kDwellCapMs, std::nullopt, std::move(options.dwellClock), this)),
      _day(telemetryDayKey(_clock().date()))
{
    startFlush(options.debounce, _enabled);
    _tracker->onBanked = [this] { _mark(true); };
}

PathsTelemetry::~PathsTelemetry() = default;

PathsTelemetry &PathsTelemetry::instance()
{
    // Never destroyed: a page closing at exit still reports.
    static PathsTelemetry *recorder = new PathsTelemetry(telemetryTransport(TelemetryStream::paths), {});
    return *recorder;
}

void PathsTelemetry::pageOpened(PathsMode mode)
{
    if (!_enabled)
        return;
    _today().opens += 1;
    modeShown(mode);
}

// pageOpened() ends here too, so one opening counts in both opens and modeOpens. The key is
// remembered so that _today() can enter the mode again after a change of date.
void PathsTelemetry::modeShown(PathsMode mode)
{
    if (!_enabled)
        return;
    PathsTelemetryDay &day = _today();
    const QString key = pathsModeName(mode);
    _modeKey = key;
    _tracker->enter(key);
    day.modeOpens.bump(key);
    _mark();
}

void PathsTelemetry::pageLeft()
{
    if (!_enabled)
        return;
    // Called only for the change of date, which must come while _modeKey is set and before the
    // tracker leaves, so that the time so far goes to the day being closed.
    _today();
    _modeKey.reset();
    _tracker->leave();
    _mark();
}

void PathsTelemetry::pathStarted()
{
    if (!_enabled)
        return;
    _today().pathsStarted += 1;
    _mark();
}

void PathsTelemetry::pathAnswered(const QString &kind, bool right)
{
    if (!_enabled)
        return;
    PathsTelemetryDay &day = _today();
    // A right answer counts in both maps, so the wrong ones are pathAnswers less pathRight.
    day.pathAnswers.bump(kind);
    if (right)
        day.pathRight.bump(kind);
    _mark();
}

void PathsTelemetry::pathCompleted()
{
    if (!_enabled)
        return;
    _today().pathsCompleted += 1;
    _mark(true);
}

void PathsTelemetry::triviaStarted(const TriviaPlayRequest &request)
{
    if (!_enabled)
        return;
    PathsTelemetryDay &day = _today();
    day.triviaStarted += 1;
    day.triviaScopes.bump(triviaScopeKey(request.scope));
    if (request.scope != TriviaScopeKind::chapter)
        day.triviaLevels.bump(triviaLevelKey(request.level));
    _mark();
}

void PathsTelemetry::triviaAnswered(TriviaDifficulty difficulty, bool right)
{
    if (!_enabled)
        return;
    PathsTelemetryDay &day = _today();
    const QString key = triviaDifficultyKey(difficulty);
    day.triviaAnswers.bump(key);
    if (right)
        day.triviaRight.bump(key);
    _mark();
}

void PathsTelemetry::triviaCompleted(const TriviaPlayRequest &round)
{
    if (!_enabled)
        return;
    PathsTelemetryDay &day = _today();
    day.triviaCompleted += 1;
    if (round.scope == TriviaScopeKind::chapter)
        day.triviaChapters += 1;
    _mark(true);
}

void PathsTelemetry::booksWalked(int count)
{
    if (!_enabled)
        return;
    PathsTelemetryDay &day = _today();
    // Repeated or lower counts return before _mark(): with booksDone at 7, a call with 7 or 5
    // changes nothing and schedules no send.
    if (count <= 0 || count <= day.booksDone)
        return;
    day.booksDone = count;
    _mark();
}

QCoro::Task<> PathsTelemetry::flushPendingOnBoot()
{
    if (!_enabled)
        co_return;
    // The recorder may be destroyed while the transport works, so self is tested again after the
    // wait. The transport outlives it and is held by its own pointer. Closed days go out only once
    // nothing is parked any more.
    QPointer<PathsTelemetry> self(this);
    TelemetrySnapshotTransport *transport = &_transport;
    co_await transport->flushPending();
    if (self && !transport->hasPending() && !self->_closedDays.isEmpty())
        co_await self->_flusher->flush();
}

PathsTelemetryDay PathsTelemetry::_withDwell() const
{
    PathsTelemetryDay day = _day;
    // Replaced rather than added: the tracker's totals already cover the day so far in this run,
    // and adding them at each send would count the same time again.
    day.modeMs = pathsDwellCounts(_tracker->totalsMs());
    return day;
}

// The change of date is noticed at the next call, not at midnight itself. The returned reference
// is to the member _day, so it stays valid but shows the new day after a later rollover.
PathsTelemetryDay &PathsTelemetry::_today()
{
    const QString key = telemetryDayKey(_clock().date());
    if (key == _day.day)
        return _day;
    // Banking must come before the copy, so that running time lands in the closed day, and the
    // copy before resetAll(), which would lose it. Entering the mode again lets a page left open
    // go on counting in the new day.
    _tracker->_bank();
    PathsTelemetryDay closed = _withDwell();
    if (_loaded)
        _stampReach(closed);
    _day = PathsTelemetryDay(key);
    _tracker->resetAll();
    if (_modeKey)
        _tracker->enter(*_modeKey);
    if (!closed.isEmpty()) {
        // Sent, or parked when offline, like every finished day of the landed streams.
        _closedDays.append(std::move(closed));
        _mark(true);
    }
    return _day;
}

void PathsTelemetry::_ensureLoaded()
{
    if (_loaded)
        return;
    // Set before the read, so a record that fails to load is not tried again and the day goes on
    // from memory.
    _loaded = true;
    try {
        const std::optional<Json> value = storedTelemetryRecord(kDayKey);
        std::optional<PathsTelemetryDay> stored = value ? PathsTelemetryDay::fromJson(*value) : std::nullopt;
        if (!stored)
            return;
        // The time on screen is always this run's.
        stored->modeMs.clear();
        // Events may have been counted before the load, so the records are merged: 2 stored opens
        // and 1 new one make 3. If the date has changed since, the stored record joins its closed
        // day instead; one of any other day is ignored.
        if (stored->day == _day.day) {
            _day.absorb(*stored);
            return;
        }
        for (PathsTelemetryDay &closed : _closedDays)
            if (closed.day == stored->day) {
                closed.absorb(*stored);
                return;
            }
    } catch (...) {
    }
}

// A failed write is ignored, so _sendToday() still sends the record it holds in memory.
void PathsTelemetry::_persist(const PathsTelemetryDay &day)
{
    try {
        PreferenceStore::instance().setString(kDayKey, json::dump(day.toJson()));
    } catch (...) {
    }
}

QCoro::Task<> PathsTelemetry::_sendClosedDay(QPointer<PathsTelemetry> self)
{
    // Needs a closed day in the list, which _hasClosedDay() reports. The day leaves the list
    // before the wait, and self is not used after it.
    const PathsTelemetryDay closed = self->_closedDays.takeFirst();
    TelemetrySnapshotTransport *transport = &self->_transport;
    const DeviceIdSource deviceId = self->_deviceId;
    const QString id = co_await deviceId();
    const Json payload = closed.toPayload(id);
    QCoro::Task<bool> sending = sendOrParkTelemetry(transport, payload);
    (void)co_await std::move(sending);
}

QCoro::Task<bool> PathsTelemetry::_sendToday(QPointer<PathsTelemetry> self)
{
    // Reach and time are brought up to date first, then one copy is both saved and sent, so the
    // two agree even if events arrive while the device id is awaited.
    self->_stampReach(self->_day);
    self->_tracker->_bank();
    const PathsTelemetryDay day = self->_withDwell();
    self->_day.modeMs = day.modeMs;
    self->_persist(day);
    TelemetrySnapshotTransport *transport = &self->_transport;
    const DeviceIdSource deviceId = self->_deviceId;
    const QString id = co_await deviceId();
    const Json payload = day.toPayload(id);
    QCoro::Task<bool> sending = sendOrParkTelemetry(transport, payload);
    co_return co_await std::move(sending);
}

} // namespace lectorio
