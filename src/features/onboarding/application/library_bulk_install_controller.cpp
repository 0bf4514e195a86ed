/*
 * Runs the starter kit and the sample job as detached coroutines and keeps their state for the
 * interface to read. A start method turns a call away while its job is downloading or done;
 * otherwise the coroutine takes a new run number, marks the job downloading and awaits the work.
 * After the await it writes its result only if the controller still exists and the run number is
 * still its own. reset() raises both numbers, which cuts running jobs off from the state without
 * stopping them.
 */
#include "features/onboarding/application/library_bulk_install_controller.h"

#include "utils/async.h"

namespace lectorio {

LibraryBulkInstallController::LibraryBulkInstallController(KitInstaller installer, QObject *parent)
    : QObject(parent), _installer(installer ? std::move(installer) : KitInstaller(LibraryStarterKit::install))
{
}

BulkInstallState LibraryBulkInstallController::stateOf(LibraryCategory category) const
{
    return _states.value(category, BulkInstallState::idle);
}
double LibraryBulkInstallController::progressOf(LibraryCategory category) const { return _progress.value(category, 0.0); }
int LibraryBulkInstallController::completedOf(LibraryCategory category) const { return _completed.value(category, 0); }
int LibraryBulkInstallController::totalOf(LibraryCategory category) const { return _totals.value(category, 0); }

void LibraryBulkInstallController::startStarterKit(const LibraryKitTier &tier)
{
    // A failed kit passes this check, so it can be tried again; a finished one needs reset()
    // first.
    if (_starterKitState == BulkInstallState::downloading || _starterKitState == BulkInstallState::done)
        return;
    // A QCoro task runs at once up to its first suspension, so the state is already downloading
    // when this returns and a second tap is refused.
    startDetached(_runStarterKit(this, _installer, tier));
}

void LibraryBulkInstallController::startSamples(SampleJob job)
{
    if (_samplesState == BulkInstallState::downloading || _samplesState == BulkInstallState::done)
        return;
    startDetached(_runSamples(this, std::move(job)));
}

void LibraryBulkInstallController::reset()
{
    // The getters fall back to idle and zero for a category without an entry, so empty maps are
    // the reset state.
    _states.clear();
    _progress.clear();
    _completed.clear();
    _totals.clear();
    _samplesState = BulkInstallState::idle;
    _starterKitState = BulkInstallState::idle;
    _starterKitProgress.reset();
    _starterKitTasks = 0;
    _starterKitFailures = 0;
    // A kit started as run 1 now finds 2, so its late progress and result are dropped.
    ++_kitRun;
    ++_sampleRun;
    Q_EMIT changed();
}

QCoro::Task<> LibraryBulkInstallController::_runStarterKit(QPointer<LibraryBulkInstallController> self,
                                                           KitInstaller installer, LibraryKitTier tier)
{
    const quint64 run = ++self->_kitRun;
    self->_starterKitState = BulkInstallState::downloading;
    self->_starterKitProgress.reset();
    self->_starterKitTasks = 0;
    self->_starterKitFailures = 0;
    Q_EMIT self->changed();
    // The pointer is tested before the number, because the controller may be destroyed during the
    // await.
    const auto current = [self, run] { return self && self->_kitRun == run; };
    std::optional<KitOutcome> outcome;
    // Named: GCC 12 destroys a capturing lambda twice when it is a temporary of an awaited call.
    KitProgress onProgress = [self, current](double fraction) {
        if (!current())
            return;
        self->_starterKitProgress = fraction;
        Q_EMIT self->changed();
    };
    try {
        // The call stands inside the try as well, so an installer that throws before it returns a
        // task also ends as failed.
        QCoro::Task<KitOutcome> install = installer(tier, std::move(onProgress));
        outcome = co_await std::move(install);
    } catch (...) {
        outcome.reset();
    }
    if (!current())
        co_return;
    // Any outcome counts as done, even one with failed tasks; only an exception makes the run
    // failed.
    self->_starterKitState = outcome ? BulkInstallState::done : BulkInstallState::failed;
    if (outcome) {
        self->_starterKitTasks = outcome->tasks;
        self->_starterKitFailures = outcome->failed;
    }
    self->_starterKitProgress = 1.0;
    Q_EMIT self->changed();
}

QCoro::Task<> LibraryBulkInstallController::_runSamples(QPointer<LibraryBulkInstallController> self, SampleJob job)
{
    const quint64 run = ++self->_sampleRun;
    self->_samplesState = BulkInstallState::downloading;
    Q_EMIT self->changed();
    bool ok = true;
    try {
        co_await job();
    } catch (...) {
        ok = false;
    }
    if (!self || self->_sampleRun != run)
        co_return;
    self->_samplesState = ok ? BulkInstallState::done : BulkInstallState::failed;
    Q_EMIT self->changed();
}

} // namespace lectorio
