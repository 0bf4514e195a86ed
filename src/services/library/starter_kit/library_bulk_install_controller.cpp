/*
 * Runs per-category library downloads, the starter kit and the sample job as coroutines, keeping
 * their state in one object and emitting changed() as it moves. A category goes from run() through
 * _run() to the function for its kind, which fetches the catalogue, picks the entries to install
 * and hands them to _walk(). Each coroutine holds the controller as a QPointer and notes a counter
 * at its start. After a wait it compares that counter again, and reports nothing if the controller
 * is gone or reset() has raised it.
 */
#include "services/library/starter_kit/library_bulk_install_controller.h"

#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "utils/async.h"

#include <QDebug>
#include <QSet>

namespace lectorio {

namespace {

// Installed versions by id, from a manifest.
template <typename Manifest> QHash<QString, int> bulkInstalledVersions(const Manifest &entries)
{
    // If an id occurs twice in the manifest, the later entry's version replaces the earlier one.
    QHash<QString, int> versions;
    for (const auto &entry : entries)
        versions.insert(entry.id, entry.version);
    return versions;
}

// Catalogue entries absent here or installed at an older version, in catalogue order.
template <typename Entry> QList<Entry> bulkOutdated(const QList<Entry> &catalogue, const QHash<QString, int> &installed)
{
    // The default of -1 stands for "not installed", so even a catalogue entry at version 0 is
    // kept. Installed 2 against catalogue 3 is kept; 3 against 3, or a newer local 4 against 3, is
    // dropped.
    QList<Entry> kept;
    for (const Entry &entry : catalogue)
        if (installed.value(entry.id, -1) < entry.version)
            kept.push_back(entry);
    return kept;
}

} // namespace

// An empty function, which is the default argument, is swapped for the real installer here, so the
// kit run can call _installer without testing it.
LibraryBulkInstallController::LibraryBulkInstallController(KitInstaller installer, QObject *parent)
    : QObject(parent), _installer(installer ? std::move(installer) : KitInstaller(LibraryStarterKit::install))
{
}

BulkInstallState LibraryBulkInstallController::stateOf(LibraryCategory category) const
{
    // A category without an entry reads as idle, which lets reset() simply clear the hash. The
    // getters below rely on defaults in the same way.
    return _states.value(category, BulkInstallState::idle);
}
double LibraryBulkInstallController::progressOf(LibraryCategory category) const { return _progress.value(category, 0.0); }
int LibraryBulkInstallController::completedOf(LibraryCategory category) const { return _completed.value(category, 0); }
int LibraryBulkInstallController::totalOf(LibraryCategory category) const { return _totals.value(category, 0); }

std::optional<BulkInstallFailure> LibraryBulkInstallController::failureOf(LibraryCategory category) const
{
    // Returns a copy, so the caller's value stays valid when a later run removes or replaces the
    // stored failure.
    const auto found = _failures.constFind(category);
    return found == _failures.cend() ? std::nullopt : std::optional<BulkInstallFailure>(*found);
}

void LibraryBulkInstallController::_setTotal(LibraryCategory category, int total)
{
    _totals.insert(category, total);
    Q_EMIT changed();
}

QCoro::Task<> LibraryBulkInstallController::run(LibraryCategory category)
{
    // Only a download under way blocks a new run; a done or failed category may run again. No
    // suspension lies between this test and the state change in _run(), since a QCoro::Task starts
    // at once, so a second call already sees downloading.
    if (stateOf(category) == BulkInstallState::downloading)
        co_return;
    co_await _run(this, category);
}

QCoro::Task<> LibraryBulkInstallController::_run(QPointer<LibraryBulkInstallController> self, LibraryCategory category)
{
    // Read before the first wait, while self is still known to be alive.
    const quint64 generation = self->_walkGeneration;
    // Copies the pointer and the number, so it can be asked even after the controller is
    // destroyed. A walk that noted generation 4 gets false once reset() has made it 5.
    const StillCurrent current = [self, generation] { return self && self->_walkGeneration == generation; };
    // Wipes what the category's previous run left, so a retry does not show an old failure or an
    // old count next to the new download.
    self->_states.insert(category, BulkInstallState::downloading);
    self->_progress.insert(category, 0.0);
    self->_completed.insert(category, 0);
    self->_totals.insert(category, 0);
    self->_failures.remove(category);
    Q_EMIT self->changed();
    // Stays empty when the walk threw. That separates a run that could not start from one that ran
    // and had failing entries.
    std::optional<WalkOutcome> outcome;
    QString stopped;
    std::optional<UnavailableReason> stoppedReason;
    try {
        switch (category) {
        case LibraryCategory::letters:
            outcome = co_await _runLetters(self, current);
            break;
        case LibraryCategory::hymns:
            outcome = co_await _runHymns(self, current);
            break;
        case LibraryCategory::confessions:
            outcome = co_await _runConfessions(self, current);
            break;
        case LibraryCategory::commentaries:
            outcome = co_await _runCommentaries(self, current);
            break;
        }
    } catch (...) {
        // Failures of single installs are caught in _walk(), so what lands here comes from around
        // it, such as a catalogue fetch that threw.
        stopped = describeException(std::current_exception());
        stoppedReason = unavailableReasonOf(std::current_exception());
        qWarning().noquote() << QStringLiteral("[library] download all stopped: ") + stopped;
        outcome.reset();
    }
    // Must come before any use of self: the controller may have been destroyed, or the category
    // started afresh after a reset, during the waits above.
    if (!current())
        co_return;
    // Without an outcome nothing was tried, so failed and tried keep their 0 and the cause alone
    // tells what happened.
    if (!outcome)
        self->_failures.insert(category, {.cause = stopped, .reason = stoppedReason});
    else if (outcome->failed > 0)
        self->_failures.insert(category, {.failed = outcome->failed,
                                          .tried = outcome->kept,
                                          .cause = outcome->lastCause,
                                          .reason = outcome->lastReason});
    // With 5 entries, 5 failures end as failed, while 4 failures end as done with a failure record
    // beside it. With 0 entries there was nothing to install, which also counts as done.
    const bool ok = outcome && !(outcome->kept > 0 && outcome->failed == outcome->kept);
    self->_states.insert(category, ok ? BulkInstallState::done : BulkInstallState::failed);
    // Needed for an empty walk, whose loop never sets a progress. A run that could not fetch its
    // catalogue stays at 0.0.
    if (ok)
        self->_progress.insert(category, 1.0);
    Q_EMIT self->changed();
}

template <typename Entry>
QCoro::Task<LibraryBulkInstallController::WalkOutcome>
LibraryBulkInstallController::_walk(QPointer<LibraryBulkInstallController> self, LibraryCategory category,
                                    StillCurrent current, QList<Entry> entries,
                                    std::function<QCoro::Task<>(Entry)> install)
{
    // The arguments are taken by value because the coroutine uses them after its caller's
    // expressions are gone.
    WalkOutcome outcome{.kept = int(entries.size())};
    // The catalogue was fetched before this call, so a reset may already have happened;
    // _setTotal() would then write into a cleared state.
    if (!current())
        co_return outcome;
    self->_setTotal(category, outcome.kept);
    // j counts from 1 so that it can serve directly as the number of entries finished; the entry
    // itself sits at j - 1.
    for (int j = 1; j <= outcome.kept; ++j) {
        if (!current())
            co_return outcome;
        try {
            // Awaited inside the loop, so the next install does not start before this one has
            // ended.
            co_await install(entries.at(j - 1));
        } catch (...) {
            ++outcome.failed;
            // Each failure is counted, but its text and reason overwrite those of the one before.
            outcome.lastCause = describeException(std::current_exception());
            outcome.lastReason = unavailableReasonOf(std::current_exception());
            qWarning().noquote() << QStringLiteral("[library] download all skipped ") + entries.at(j - 1).id +
                                        QStringLiteral(": ") + outcome.lastCause;
        }
        // An install already under way is not interrupted by a reset; it runs to its end and only
        // its report is dropped here.
        if (!current())
            co_return outcome;
        // Counts entries tried, not installed. If the second of 4 fails, completed still becomes 2
        // and progress 0.5.
        self->_completed.insert(category, j);
        self->_progress.insert(category, double(j) / outcome.kept);
        Q_EMIT self->changed();
    }
    co_return outcome;
}

QCoro::Task<LibraryBulkInstallController::WalkOutcome>
LibraryBulkInstallController::_runLetters(QPointer<LibraryBulkInstallController> self, StillCurrent current)
{
    // The manifest is read before the fetch suspends, so versions are compared with what was
    // installed when the run began.
    const QHash<QString, int> installed = bulkInstalledVersions(LetterStorageService::instance().manifest());
    const QList<LetterCollectionCatalogEntry> catalogue =
        co_await LetterCollectionCatalogService::instance().fetchCatalog();
    // Wraps the service call in the one signature _walk() takes, which keeps the loop free of any
    // knowledge of the category.
    std::function<QCoro::Task<>(LetterCollectionCatalogEntry)> install = [](LetterCollectionCatalogEntry entry) {
        return LetterCollectionCatalogService::instance().downloadAndInstall(std::move(entry));
    };
    co_return co_await _walk<LetterCollectionCatalogEntry>(self, LibraryCategory::letters, current,
                                                           bulkOutdated(catalogue, installed), std::move(install));
}

QCoro::Task<LibraryBulkInstallController::WalkOutcome>
LibraryBulkInstallController::_runHymns(QPointer<LibraryBulkInstallController> self, StillCurrent current)
{
    const QHash<QString, int> installed = bulkInstalledVersions(HymnStorageService::instance().manifest());
    const QList<HymnalCatalogEntry> catalogue = co_await HymnCollectionCatalogService::instance().fetchCatalog();
    std::function<QCoro::Task<>(HymnalCatalogEntry)> install = [](HymnalCatalogEntry entry) {
        return HymnCollectionCatalogService::instance().downloadAndInstall(std::move(entry));
    };
    co_return co_await _walk<HymnalCatalogEntry>(self, LibraryCategory::hymns, current,
                                                 bulkOutdated(catalogue, installed), std::move(install));
}

QCoro::Task<LibraryBulkInstallController::WalkOutcome>
LibraryBulkInstallController::_runConfessions(QPointer<LibraryBulkInstallController> self, StillCurrent current)
{
    const QHash<QString, int> installed = bulkInstalledVersions(ConfessionStorageService::instance().manifest());
    const QList<ConfessionCatalogEntry> catalogue = co_await ConfessionCatalogService::instance().fetchCatalog();
    std::function<QCoro::Task<>(ConfessionCatalogEntry)> install = [](ConfessionCatalogEntry entry) {
        // Confessions are installed through their storage service, unlike the other three
        // categories, which go through the catalogue service.
        return ConfessionStorageService::instance().downloadAndInstall(std::move(entry));
    };
    co_return co_await _walk<ConfessionCatalogEntry>(self, LibraryCategory::confessions, current,
                                                     bulkOutdated(catalogue, installed), std::move(install));
}

QCoro::Task<LibraryBulkInstallController::WalkOutcome>
LibraryBulkInstallController::_runCommentaries(QPointer<LibraryBulkInstallController> self, StillCurrent current)
{
    // Commentaries are matched by id alone, so one that is already installed is not fetched again,
    // whatever version the catalogue lists.
    QSet<QString> installed;
    for (const CommentaryManifestEntry &entry : CommentaryStorageService::instance().manifest())
        installed.insert(entry.id);
    const QList<CatalogEntry> catalogue = co_await CommentaryCatalogService::instance().fetchCatalog();
    QList<CatalogEntry> kept;
    for (const CatalogEntry &entry : catalogue)
        if (!installed.contains(entry.id))
            kept.push_back(entry);
    std::function<QCoro::Task<>(CatalogEntry)> install = [](CatalogEntry entry) {
        return CommentaryCatalogService::instance().downloadAndInstall(std::move(entry));
    };
    co_return co_await _walk<CatalogEntry>(self, LibraryCategory::commentaries, current, kept, std::move(install));
}

bool LibraryBulkInstallController::installedNothing() const
{
    // A kit that ended as done with 6 failures out of 6 tasks counts as nothing installed, 5 out
    // of 6 does not. A kit with 0 tasks meets the test too, as 0 >= 0.
    const bool kitInstalledNothing = _starterKitState == BulkInstallState::failed
                                     || (_starterKitState == BulkInstallState::done && _starterKitFailures >= _starterKitTasks);
    // While either job is idle or downloading the answer is false, since something may still
    // arrive.
    const bool samplesEnded = _samplesState == BulkInstallState::failed || _samplesState == BulkInstallState::done;
    return kitInstalledNothing && samplesEnded && !_samplesArrived;
}

std::optional<UnavailableReason> LibraryBulkInstallController::setupFailureReason() const
{
    // The kit can carry a reason even when it ended as done, because single tasks may have failed.
    return _starterKitReason ? _starterKitReason : _samplesReason;
}

void LibraryBulkInstallController::startStarterKit(const LibraryKitTier &tier)
{
    // A failed kit passes this test and can be retried. The state turns to downloading before the
    // coroutine first waits, so a quick second call is turned away.
    if (_starterKitState == BulkInstallState::downloading || _starterKitState == BulkInstallState::done)
        return;
    // The installer and tier are copied into the coroutine, as the caller's tier reference may not
    // live as long as the download.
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
    _states.clear();
    _progress.clear();
    _completed.clear();
    _totals.clear();
    _failures.clear();
    _samplesState = BulkInstallState::idle;
    _samplesArrived = false;
    _starterKitState = BulkInstallState::idle;
    _starterKitProgress.reset();
    _starterKitTasks = 0;
    _starterKitFailures = 0;
    _starterKitReason.reset();
    _samplesReason.reset();
    // Jobs under way are not cancelled, and the idle states allow new ones to start beside them.
    // Raising the counters makes the old ones fail their check, so they cannot write into the new
    // state.
    ++_kitRun;
    ++_sampleRun;
    // Raised here and not at the start of a walk, so several categories can download side by side
    // without ending each other.
    ++_walkGeneration;
    Q_EMIT changed();
}

QCoro::Task<> LibraryBulkInstallController::_runStarterKit(QPointer<LibraryBulkInstallController> self,
                                                           KitInstaller installer, LibraryKitTier tier)
{
    const quint64 run = ++self->_kitRun;
    self->_starterKitState = BulkInstallState::downloading;
    // Empty until the first fraction arrives, which is distinct from a reported 0.0.
    self->_starterKitProgress.reset();
    self->_starterKitTasks = 0;
    self->_starterKitFailures = 0;
    self->_starterKitReason.reset();
    Q_EMIT self->changed();
    const auto current = [self, run] { return self && self->_kitRun == run; };
    std::optional<KitOutcome> outcome;
    std::optional<UnavailableReason> reason;
    // Named: GCC 12 destroys a capturing lambda twice when it is a temporary of an awaited call.
    KitProgress onProgress = [self, current](double fraction) {
        // The installer may call this long after a reset or after the controller is gone, so the
        // check comes before any use of self.
        if (!current())
            return;
        self->_starterKitProgress = fraction;
        Q_EMIT self->changed();
    };
    try {
        QCoro::Task<KitOutcome> install = installer(tier, std::move(onProgress));
        outcome = co_await std::move(install);
    } catch (...) {
        outcome.reset();
        reason = unavailableReasonOf(std::current_exception());
    }
    if (!current())
        co_return;
    // An installer that returned counts as done even if its tasks failed; the failure count set
    // below tells the difference.
    self->_starterKitState = outcome ? BulkInstallState::done : BulkInstallState::failed;
    if (outcome) {
        self->_starterKitTasks = outcome->tasks;
        self->_starterKitFailures = outcome->failed;
        reason = outcome->reason;
    }
    self->_starterKitReason = reason;
    // Set for a failed kit as well: it means the run has ended, not that it succeeded.
    self->_starterKitProgress = 1.0;
    Q_EMIT self->changed();
}

QCoro::Task<> LibraryBulkInstallController::_runSamples(QPointer<LibraryBulkInstallController> self, SampleJob job)
{
    const quint64 run = ++self->_sampleRun;
    self->_samplesState = BulkInstallState::downloading;
    self->_samplesArrived = false;
    Q_EMIT self->changed();
    bool ok = true;
    bool arrived = false;
    std::optional<UnavailableReason> reason;
    try {
        QCoro::Task<bool> fetching = job();
        // If the job throws, this assignment does not happen and arrived stays false.
        arrived = co_await std::move(fetching);
    } catch (...) {
        ok = false;
        reason = unavailableReasonOf(std::current_exception());
    }
    // The same check as in the kit run, against the samples' own counter, so the two jobs cannot
    // invalidate each other.
    if (!self || self->_sampleRun != run)
        co_return;
    self->_samplesState = ok ? BulkInstallState::done : BulkInstallState::failed;
    self->_samplesArrived = arrived;
    self->_samplesReason = reason;
    Q_EMIT self->changed();
}

} // namespace lectorio
