/*
 * Collects onboarding progress in fields and sends them together through a
 * TelemetrySnapshotTransport. Calls that change something end in _mark, which sets _dirty and
 * either starts _flush at once or restarts the debounce timer. _flush looks up the device id,
 * builds the payload from the current fields and repeats while _dirty is set again. _sending keeps
 * a single flush running, and a snapshot whose send reports failure is parked.
 */
#include "services/onboarding/onboarding_telemetry.h"

#include "services/session/device_registration_service.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/async.h"

namespace lectorio {

namespace {

QCoro::Task<QString> onboardingDeviceId() { co_return co_await DeviceRegistrationService::instance().getDeviceId(); }

// The steps timed as screens of their own. "carousel" and "signed_in" are absent, so reaching
// either stops the timer; the carousel's slides are timed through slideReached.
const QStringList kOnboardingStepScreens{QStringLiteral("profile"), QStringLiteral("notifications"),
                               QStringLiteral("personalize"), QStringLiteral("library_setup")};

} // namespace

const QStringList &_AuthFunnel::stages()
{
    static const QStringList names{QStringLiteral("sheet_shown"), QStringLiteral("provider_tapped"),
                                   QStringLiteral("submitted"), QStringLiteral("account_created")};
    return names;
}

// An unknown name has index -1 and is refused. Stages may be skipped: "submitted" (2) is accepted
// straight after "sheet_shown" (0), and a later "provider_tapped" (1) then returns false.
bool _AuthFunnel::reach(const QString &name)
{
    const int index = int(stages().indexOf(name));
    if (index < 0 || index <= stageIndex)
        return false;
    stage = name;
    stageIndex = index;
    return true;
}

const QStringList &OnboardingTelemetry::steps()
{
    static const QStringList names{QStringLiteral("carousel"), QStringLiteral("signed_in"),
                                   QStringLiteral("profile"),  QStringLiteral("notifications"),
                                   QStringLiteral("personalize"), QStringLiteral("library_setup")};
    return names;
}

OnboardingTelemetry::OnboardingTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent)
    : QObject(parent), _transport(transport), _enabled(options.enabled), _debounce(options.debounce),
      _deviceId(options.deviceId ? std::move(options.deviceId) : onboardingDeviceId),
      _tracker(new SlideDwellTracker(SlideDwellTracker::kDefaultCapMs, QStringLiteral("welcome"),
                                     std::move(options.dwellClock), this)),
      _debounceTimer(options.timers())
{
    // Newly banked time is sent without waiting for the debounce.
    _tracker->onBanked = [this] { _mark(true); };
}

OnboardingTelemetry::~OnboardingTelemetry() = default;

OnboardingTelemetry &OnboardingTelemetry::instance()
{
    // Never destroyed: it may be used until the process ends.
    static OnboardingTelemetry *recorder =
        new OnboardingTelemetry(telemetryTransport(TelemetryStream::onboarding), {});
    return *recorder;
}

void OnboardingTelemetry::slideReached(const QString &key, int index)
{
    if (!_enabled)
        return;
    // Entered before the index check, so a slide the user goes back to is timed too, although the
    // furthest slide stays.
    _tracker->enter(key);
    if (index <= _furthestSlideIndex)
        return;
    _furthestSlide = key;
    _furthestSlideIndex = index;
    _mark();
}

void OnboardingTelemetry::stepReached(const QString &name)
{
    if (!_enabled)
        return;
    if (kOnboardingStepScreens.contains(name))
        _tracker->enter(name);
    else
        _tracker->leave();
    // _step holds a name from steps() at all times, so its index is a real rank: after "profile"
    // (2), "signed_in" (1) changes nothing.
    const qsizetype index = steps().indexOf(name);
    if (index < 0 || index <= steps().indexOf(_step))
        return;
    _step = name;
    _mark();
}

// The first ending wins: once the status has left "in_progress", a later one is ignored until
// restarted() sets it back. Timing stops in either case.
void OnboardingTelemetry::_end(const QString &status)
{
    _tracker->leave();
    if (_status != QStringLiteral("in_progress"))
        return;
    _status = status;
    _mark(true);
}

void OnboardingTelemetry::completed() { _end(QStringLiteral("completed")); }

void OnboardingTelemetry::completedExistingAccount() { _end(QStringLiteral("completed_existing_account")); }

void OnboardingTelemetry::skippedTour()
{
    if (_skippedTour)
        return;
    _skippedTour = true;
    _mark();
}

void OnboardingTelemetry::restarted()
{
    _tracker->resetAll();
    _auth = {};
    _furthestSlide.reset();
    _furthestSlideIndex = -1;
    _step = QStringLiteral("carousel");
    _status = QStringLiteral("in_progress");
    _skippedTour = false;
    // Stays set until a snapshot carrying it has been sent, so a failed send does not lose the
    // restart.
    _restart = true;
    _mark(true);
}

QCoro::Task<> OnboardingTelemetry::flushPendingOnBoot()
{
    if (!_enabled)
        co_return;
    co_await _transport.flushPending();
}

void OnboardingTelemetry::authSheetShown() { _authMark(_auth.reach(QStringLiteral("sheet_shown"))); }

void OnboardingTelemetry::authProviderTapped(const QString &provider)
{
    bool changed = false;
    if (_auth.provider != provider) {
        _auth.provider = provider;
        changed = true;
    }
    // reach stands left of the || so that it runs even when the provider has changed; the other
    // way round, short-circuiting would skip the stage.
    changed = _auth.reach(QStringLiteral("provider_tapped")) || changed;
    _authMark(changed);
}

void OnboardingTelemetry::authSubmitted() { _authMark(_auth.reach(QStringLiteral("submitted"))); }

void OnboardingTelemetry::authFailed(const QString &error)
{
    // The same error twice in a row sends nothing new. The error stays in the funnel until
    // restarted() clears it.
    if (_auth.error == error)
        return;
    _auth.error = error;
    _authMark(true);
}

void OnboardingTelemetry::_authMark(bool changed)
{
    if (_enabled && changed)
        _mark();
}

Json OnboardingTelemetry::_buildPayload(const QString &deviceId)
{
    _tracker->_bank();
    const QMap<QString, qint64> slideMs = _tracker->totalsMs();
    Json payload = Json::object();
    payload["p_device_id"] = deviceId.toStdString();
    payload["p_platform"] = telemetryPlatform().toStdString();
    payload["p_slide"] = _furthestSlide ? Json(_furthestSlide->toStdString()) : Json();
    // No slide yet (-1) goes out as 0; the null p_slide tells it apart from the real slide 0.
    payload["p_slide_index"] = _furthestSlideIndex < 0 ? 0 : _furthestSlideIndex;
    payload["p_step"] = _step.toStdString();
    payload["p_status"] = _status.toStdString();
    payload["p_restart"] = _restart;
    payload["p_skipped_tour"] = _skippedTour;
    // Unlike p_slide, the auth fields are left out when unset rather than sent as null.
    if (_auth.stage)
        payload["p_auth_stage"] = _auth.stage->toStdString();
    if (_auth.provider)
        payload["p_auth_provider"] = _auth.provider->toStdString();
    if (_auth.error)
        payload["p_auth_error"] = _auth.error->toStdString();
    if (!slideMs.isEmpty()) {
        Json ms = Json::object();
        for (auto it = slideMs.cbegin(); it != slideMs.cend(); ++it)
            ms[it.key().toStdString()] = it.value();
        payload["p_slide_ms"] = std::move(ms);
    }
    return payload;
}

void OnboardingTelemetry::_mark(bool immediate)
{
    if (!_enabled)
        return;
    _dirty = true;
    // Each call starts the wait again: with 600 ms, changes at 0, 400 and 800 ms lead to one flush
    // at 1400 ms. An immediate flush also cancels the one that was waiting.
    _debounceTimer->stop();
    if (immediate) {
        startDetached(_flush(this));
        return;
    }
    _debounceTimer->start(_debounce, [self = QPointer<OnboardingTelemetry>(this)] {
        if (self)
            startDetached(_flush(self));
    });
}

// Static and given a QPointer, because the recorder may be destroyed during a co_await; self is
// therefore tested again after each one.
QCoro::Task<> OnboardingTelemetry::_flush(QPointer<OnboardingTelemetry> self)
{
    if (!self || self->_sending)
        co_return;
    self->_sending = true;
    TelemetrySnapshotTransport *transport = &self->_transport;
    // Copied into the coroutine, so the callable outlives its task even if the recorder goes away
    // meanwhile.
    const DeviceIdSource deviceId = self->_deviceId;
    try {
        while (self && self->_dirty) {
            // Cleared before the awaits: a change made while sending sets it again, and the loop
            // sends a newer snapshot.
            self->_dirty = false;
            const QString id = co_await deviceId();
            if (!self)
                break;
            const Json payload = self->_buildPayload(id);
            // Named: the by-value snapshot must be destroyed once (GCC 12).
            QCoro::Task<bool> send = transport->send(payload);
            const bool sent = co_await std::move(send);
            if (!self)
                break;
            // A failed send ends the loop instead of being retried at once; flushPendingOnBoot is
            // the way back to the parked copy.
            if (!sent) {
                transport->park(payload);
                break;
            }
            // Asks the payload, not the field: a restart made while a snapshot without the flag
            // was under way must still go out with the next one.
            if (payload.value("p_restart", false))
                self->_restart = false;
            transport->clearParked(payload);
        }
    } catch (...) {
    }
    // Reached after a break and an exception alike; if _sending stayed true, later flushes would
    // return at the top.
    if (self)
        self->_sending = false;
}

} // namespace lectorio
