/*
 * Counts dashboard events into one record for the local day and leaves the timing of saves and
 * sends to a DailyTelemetryFlush, which calls back through the functions the constructor hands it.
 * An event asks _today() for the record, which also rolls the day over, then changes counts and
 * calls _mark(). A finished day moves to _closedDays and is sent once, while today's record is
 * stored, sent as running totals and parked when not accepted. With _enabled false the event
 * methods return before touching the record.
 */
#include "features/insights/application/insights_telemetry.h"

#include "platform/preference_store.h"
#include "services/session/device_registration_service.h"
#include "services/telemetry/daily_telemetry_flush.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/async.h"

#include <algorithm>

namespace lectorio {

namespace {

QCoro::Task<QString> insightsTelemetryDeviceId()
{
    QCoro::Task<QString> id = DeviceRegistrationService::instance().getDeviceId();
    co_return co_await std::move(id);
}

QString insightsTodayKey(const TelemetryClock &clock) { return telemetryDayKey(clock().toLocalTime().date()); }

} // namespace

// Members are set in their declaration order, so _clock is ready when _day reads it. The flusher
// is a child of this object and goes with it.
InsightsTelemetry::InsightsTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent)
    : QObject(parent), _transport(transport), _enabled(options.enabled), _clock(std::move(options.clock)),
      _deviceId(options.deviceId ? std::move(options.deviceId) : insightsTelemetryDeviceId),
      _day(insightsTodayKey(_clock)),
      _flusher(new DailyTelemetryFlush(options.debounce, _enabled,
                                       {.ensureLoaded = [this] { _ensureLoaded(); },
                                        .hasClosedDay = [this] { return !_closedDays.isEmpty(); },
                                        .sendClosedDay = [this] { return _sendClosedDay(this); },
                                        .rollDay = [this] { _today(); },
                                        .sendToday = [this] { return _sendToday(this); }},
                                       this))
{
}

InsightsTelemetry::~InsightsTelemetry() = default;

InsightsTelemetry &InsightsTelemetry::instance()
{
    // Never destroyed: a dashboard closing at exit still reports.
    static InsightsTelemetry *service = new InsightsTelemetry(telemetryTransport(TelemetryStream::insights), {});
    return *service;
}

bool InsightsTelemetry::isFlushing() const { return _flusher->isFlushing(); }

std::optional<std::chrono::milliseconds> InsightsTelemetry::scheduledSendIn() const
{
    return _flusher->scheduledSendIn();
}

void InsightsTelemetry::pageOpened(const QString &bookId, bool wholeBook)
{
    if (!_enabled)
        return;
    InsightsTelemetryDay &today = _today();
    today.opens += 1;
    today.scopes.bump(wholeBook ? QStringLiteral("book") : QStringLiteral("chapter"));
    const QString key = insightsBookKey(bookId);
    // A book already counted today keeps counting, but a new one is taken only while fewer than 60
    // are held. The 61st book still adds to opens and scopes.
    if (today.books.value(key) > 0 || today.books.entries().size() < kMaxBooks)
        today.books.bump(key);
    _mark();
}

void InsightsTelemetry::scopeShown(bool wholeBook)
{
    if (!_enabled)
        return;
    _today().scopes.bump(wholeBook ? QStringLiteral("book") : QStringLiteral("chapter"));
    _mark();
}

void InsightsTelemetry::sectionsSeen(const QStringList &keys, qint64 ms)
{
    if (!_enabled)
        return;
    InsightsTelemetryDay &today = _today();
    const QSet<QString> seen(keys.cbegin(), keys.cend());
    bool changed = false;
    QStringList ordered; // first-seen order, each key once
    for (const QString &key : keys)
        if (!ordered.contains(key))
            ordered.push_back(key);
    for (const QString &key : ordered) {
        // A view counts when a section was not in view at the previous tick, so staying in view
        // adds time but no views.
        if (!_seenNow.contains(key)) {
            today.views.bump(key);
            changed = true;
        }
        if (ms >= 1) {
            const qint64 before = today.ms.value(key);
            // Time stops at the cap: a 5000 ms tick at 14399000 adds only 1000, and a tick at the
            // cap changes nothing.
            const qint64 after = std::min(before + ms, kSectionMsCap);
            if (after != before) {
                today.ms.add(key, after - before);
                changed = true;
            }
        }
    }
    // Replaced even when no count changed, so that a section that left the view counts as a new
    // view on its return.
    _seenNow = seen;
    if (changed)
        _mark(false, false);
}

void InsightsTelemetry::sectionTouched(const QString &key)
{
    if (!_enabled)
        return;
    _today().touches.bump(key);
    _mark();
}

void InsightsTelemetry::pageLeft()
{
    if (!_enabled)
        return;
    // Called for its rollover, in case midnight passed since the last event.
    _today();
    _seenNow.clear();
    _mark(true);
}

QCoro::Task<> InsightsTelemetry::flushPendingOnBoot()
{
    if (!_enabled)
        co_return;
    QCoro::Task<> resend = _transport.flushPending();
    co_await std::move(resend);
}

void InsightsTelemetry::_mark(bool immediate, bool restart) { _flusher->mark(immediate, restart); }

InsightsTelemetryDay &InsightsTelemetry::_today()
{
    const QString key = insightsTodayKey(_clock);
    if (key == _day.day)
        return _day;
    if (_loaded && !_day.isEmpty()) {
        _closedDays.append(std::move(_day));
        _mark(true);
    }
    _day = InsightsTelemetryDay(key);
    // A section still in view at midnight thus counts as a view of the new day too.
    _seenNow.clear();
    return _day;
}

void InsightsTelemetry::_ensureLoaded()
{
    if (_loaded)
        return;
    // Set before the read, so that a failed read is not tried again.
    _loaded = true;
    try {
        const std::optional<Json> value = storedTelemetryRecord(kDayKey);
        const std::optional<InsightsTelemetryDay> stored = value ? InsightsTelemetryDay::fromJson(*value) : std::nullopt;
        // Counts made since the start are added to the stored ones of the same day: 3 stored
        // openings and 2 new ones give 5. This has to come before _sendToday, which overwrites the
        // stored record.
        if (stored && stored->day == _day.day)
            _day.absorb(*stored);
    } catch (...) {
    }
}

QCoro::Task<> InsightsTelemetry::_sendClosedDay(QPointer<InsightsTelemetry> self)
{
    // Needs a closed day in the list, which hasClosedDay tells the flusher. All that is used after
    // the first co_await is copied out here, since the service may be gone by then; the transport
    // outlives it.
    const InsightsTelemetryDay closed = self->_closedDays.takeFirst();
    TelemetrySnapshotTransport *transport = &self->_transport;
    const DeviceIdSource deviceId = self->_deviceId;
    QCoro::Task<QString> idTask = deviceId();
    const QString id = co_await std::move(idTask);
    // Sent once; a failure is not parked.
    QCoro::Task<bool> send = transport->send(closed.toPayload(id));
    (void)co_await std::move(send);
}

QCoro::Task<bool> InsightsTelemetry::_sendToday(QPointer<InsightsTelemetry> self)
{
    // A copy, so that events counted during the waits below do not alter what is being sent; they
    // go out with a later total.
    const InsightsTelemetryDay record = self->_day;
    // A failed save does not stop the send.
    try {
        PreferenceStore::instance().setString(kDayKey, QString::fromStdString(record.toJson().dump()));
    } catch (...) {
    }
    TelemetrySnapshotTransport *transport = &self->_transport;
    const DeviceIdSource deviceId = self->_deviceId;
    QCoro::Task<QString> idTask = deviceId();
    const QString id = co_await std::move(idTask);
    const Json payload = record.toPayload(id);
    QCoro::Task<bool> send = transport->send(payload);
    const bool accepted = co_await std::move(send);
    if (accepted)
        transport->clearParked(payload);
    else
        transport->park(payload);
    co_return accepted;
}

} // namespace lectorio
