/*
 * Runs the update cycle from start to install. Once started, the launch delay, the periodic timer,
 * a reconnect and a resume all lead to one check, which asks the backend for a manifest and stages
 * a newer build. Every phase change signals the listeners. Work that awaits runs in static
 * coroutines holding a guarded pointer, because the controller can be destroyed or disposed while
 * the backend is busy.
 */
#include "shared/state/desktop_update_controller.h"

#include "services/desktop_update/live_desktop_update_backend.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {

namespace {
constexpr qint64 kMebibyte = 1024 * 1024;
}

// Empty options fall back to the live backend, the system clock and event-loop timers. The timer
// factory is called twice, since the launch delay and the period run side by side.
DesktopUpdateController::DesktopUpdateController(DesktopUpdateControllerOptions options, QObject *parent)
    : QObject(parent), _backend(options.backend ? std::move(options.backend) : std::make_shared<LiveDesktopUpdateBackend>()),
      _clock(options.clock ? std::move(options.clock) : [] { return QDateTime::currentDateTime(); }),
      _initialDelay(options.initialDelay), _interval(options.interval), _setCloseHook(std::move(options.setCloseHook))
{
    const OneShotTimers timers = options.timers ? options.timers : eventLoopTimers();
    _delayTimer = timers();
    _periodicTimer = timers();
}

DesktopUpdateController::~DesktopUpdateController() { dispose(); }

QCoro::Task<> DesktopUpdateController::start() { return _startTask(this); }

QCoro::Task<> DesktopUpdateController::_startTask(QPointer<DesktopUpdateController> self)
{
    // Two flags block a second start: one while the awaits below are pending, the other once they
    // are done.
    if (!self || self->_starting || self->_started || self->_disposed || !self->_backend->isConfigured())
        co_return;
    self->_starting = true;
    // Kept alive for the awaits, whatever becomes of the controller.
    const std::shared_ptr<DesktopUpdateBackend> backend = self->_backend;
    const DesktopUpdateApply mode = co_await backend->resolveApplyMode();
    // Checked again after each await, as the controller may have gone meanwhile.
    if (!self || self->_disposed)
        co_return;
    self->_applyMode = mode;
    co_await backend->cleanupStaging();
    if (!self || self->_disposed)
        co_return;
    // Only now: a check before the mode is known would stage nothing and
    // leave the build counted as ready.
    self->_started = true;
    self->_starting = false;
    DesktopUpdateController *controller = self.data();
    // The controller is the connection's context, so Qt drops the connection when it is destroyed
    // and the raw pointer stays valid inside the lambda.
    self->_connectivity = connect(backend.get(), &DesktopUpdateBackend::onlineChanged, controller,
                                  [controller](bool online) { controller->_onConnectivity(online); });
    self->_armPeriodic();
    self->_delayTimer->start(self->_initialDelay, [self] {
        if (self)
            startDetached(self->check(DesktopUpdateTrigger::launch));
    });
}

void DesktopUpdateController::_armPeriodic()
{
    QPointer<DesktopUpdateController> self(this);
    _periodicTimer->start(_interval, [self] {
        if (!self || self->_disposed)
            return;
        // The timer fires once, so it is armed again here, before the check, and the cycle goes on
        // whether that check is skipped, slow or failing.
        self->_armPeriodic();
        startDetached(self->check(DesktopUpdateTrigger::periodic));
    });
}

void DesktopUpdateController::_onConnectivity(bool online)
{
    // Only a step from offline to online counts. The flag starts as online, so a first "online"
    // report triggers nothing.
    if (online && !_online)
        startDetached(check(DesktopUpdateTrigger::reconnect));
    _online = online;
}

void DesktopUpdateController::onResumed() { startDetached(check(DesktopUpdateTrigger::resume)); }

QCoro::Task<> DesktopUpdateController::check(DesktopUpdateTrigger trigger) { return _checkTask(this, trigger); }

QCoro::Task<> DesktopUpdateController::_checkTask(QPointer<DesktopUpdateController> self, DesktopUpdateTrigger trigger)
{
    // One check at a time: a trigger that arrives during a check or a download is dropped, not
    // queued.
    if (!self || !self->_started || self->_disposed || self->_busy)
        co_return;
    const QDateTime now = self->_clock();
    if (!self->_schedule.isDue(now, trigger))
        co_return;
    // Written before the request, so a failed attempt is also seen by the schedule; the success
    // time is set only after a good answer.
    self->_schedule.lastAttempt = now;
    self->_busy = true;
    // A build that is already ready stays on show during a later check, and a failed or empty
    // answer leaves its phase untouched.
    const bool wasReady = self->_phase == DesktopUpdatePhase::ready;
    if (!wasReady)
        self->_set(DesktopUpdatePhase::checking);
    const std::shared_ptr<DesktopUpdateBackend> backend = self->_backend;
    const DesktopUpdateCheck result = co_await backend->checkForUpdate();
    if (!self || self->_disposed)
        co_return;
    if (!result.succeeded) {
        if (!wasReady)
            self->_set(DesktopUpdatePhase::idle);
        self->_busy = false;
        co_return;
    }
    self->_schedule.lastSuccess = self->_clock();
    // With build 120 ready, a manifest for 120 stops here and one for 121 goes on. Outside the
    // ready phase the comparison is with 0, so a build whose download failed is tried again.
    const qint64 current = self->_phase == DesktopUpdatePhase::ready ? self->_readyBuild() : 0;
    if (!result.manifest || current >= result.manifest->build) {
        if (!wasReady)
            self->_set(DesktopUpdatePhase::idle);
        self->_busy = false;
        co_return;
    }
    co_await _stage(self, *result.manifest);
    if (self)
        self->_busy = false;
}

QCoro::Task<> DesktopUpdateController::_stage(QPointer<DesktopUpdateController> self, DesktopUpdateManifest manifest)
{
    self->_manifest = manifest;
    self->_errorMessage.reset();
    // In manual mode nothing is downloaded: ready then means only that a newer build was found,
    // and no staged update is set.
    if (self->_applyMode == DesktopUpdateApply::manual) {
        self->_dismissed = false;
        self->_set(DesktopUpdatePhase::ready);
        co_return;
    }
    // Stays at -1 until the first progress report.
    self->_progressPercent = -1;
    self->_set(DesktopUpdatePhase::downloading);
    const std::shared_ptr<DesktopUpdateBackend> backend = self->_backend;
    std::optional<StagedDesktopUpdate> staged;
    QString failure;
    // Named: GCC 12 destroys a capturing lambda twice when it is a temporary of an awaited call.
    DesktopUpdateProgress onProgress = [self](qint64 received, std::optional<qint64> total) {
        if (self)
            self->_onProgress(received, total);
    };
    try {
        QCoro::Task<StagedDesktopUpdate> staging = backend->stage(std::move(manifest), std::move(onProgress));
        staged = co_await std::move(staging);
    } catch (const DesktopUpdateException &error) {
        failure = error.message();
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!self || self->_disposed)
        co_return;
    if (!staged) {
        self->_errorMessage = failure;
        // An earlier staged build survives a failed download and is offered again, with the error
        // text beside it.
        self->_set(self->_staged ? DesktopUpdatePhase::ready : DesktopUpdatePhase::failed);
        co_return;
    }
    self->_staged = std::move(staged);
    // A card dismissed for an earlier build comes back for this one.
    self->_dismissed = false;
    self->_set(DesktopUpdatePhase::ready);
    if (self->_applyMode == DesktopUpdateApply::silent && self->_setCloseHook) {
        self->_closeHookSet = true;
        // The hook holds the guarded pointer, so running it after the controller is gone does
        // nothing.
        self->_setCloseHook([self] { return _installOnQuit(self); });
    }
}

void DesktopUpdateController::_onProgress(qint64 received, std::optional<qint64> total)
{
    // Percent when the total is known, else whole mebibytes: 50 of 200 bytes gives 25, and 5 MiB
    // of an unknown total gives 5. The check for a positive total also avoids dividing by zero.
    const qint64 value = total && *total > 0 ? received * 100 / *total : received / kMebibyte;
    // Many small chunks round to the same number; only a new one is signalled.
    if (value == _progressPercent)
        return;
    _progressPercent = int(value);
    Q_EMIT changed();
}

QCoro::Task<> DesktopUpdateController::installNow() { return _installNowTask(this); }

QCoro::Task<> DesktopUpdateController::_installNowTask(QPointer<DesktopUpdateController> self)
{
    if (!self || !self->_staged || self->_phase != DesktopUpdatePhase::ready)
        co_return;
    self->_errorMessage.reset();
    Q_EMIT self->changed();
    const std::shared_ptr<DesktopUpdateBackend> backend = self->_backend;
    const std::optional<QString> error = co_await backend->apply(*self->_staged, true);
    // An empty result means no error. On failure the phase stays ready, so the install can be
    // tried again.
    if (!error || !self || self->_disposed)
        co_return;
    self->_errorMessage = error;
    Q_EMIT self->changed();
}

QCoro::Task<> DesktopUpdateController::_installOnQuit(QPointer<DesktopUpdateController> self)
{
    if (!self || !self->_staged || self->_applyMode != DesktopUpdateApply::silent)
        co_return;
    const std::shared_ptr<DesktopUpdateBackend> backend = self->_backend;
    // The window closes whatever comes back.
    (void)co_await backend->apply(*self->_staged, false);
}

void DesktopUpdateController::dismiss()
{
    _dismissed = true;
    Q_EMIT changed();
}

void DesktopUpdateController::_set(DesktopUpdatePhase phase)
{
    if (_disposed)
        return;
    _phase = phase;
    Q_EMIT changed();
}

// After a failed download the newest manifest can be ahead of the staged build, so the staged one
// wins: it is what would be installed.
std::optional<DesktopUpdateManifest> DesktopUpdateController::readyManifest() const
{
    if (_staged)
        return _staged->manifest;
    return _manifest;
}

qint64 DesktopUpdateController::_readyBuild() const
{
    const std::optional<DesktopUpdateManifest> ready = readyManifest();
    return ready ? ready->build : 0;
}

void DesktopUpdateController::dispose()
{
    // Runs again from the destructor, so a second call must do nothing.
    if (_disposed)
        return;
    _disposed = true;
    _delayTimer->stop();
    _periodicTimer->stop();
    disconnect(_connectivity);
    // Removes the hook only if this controller installed one.
    if (_closeHookSet && _setCloseHook)
        _setCloseHook(nullptr);
}

} // namespace lectorio
