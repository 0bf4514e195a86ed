/*
 * Runs one narration bundle after another over the installed collections and keeps the counters
 * that its change signal announces. Each run remembers the generation it started with, and a reset
 * raises that number. After every wait the run compares the two and leaves without touching the
 * state if they differ or the controller is gone. Letter counts are summed over all collections,
 * while failures count whole collections.
 */
#include "features/letters/application/letter_narration_install_controller.h"

#include "features/letters/application/letter_collection_audio.h"
#include "services/library/letter_storage_service.h"
#include "utils/async.h"

#include <QDebug>
#include <QFileInfo>

#include <stdexcept>

namespace lectorio {

LetterNarrationInstallController::LetterNarrationInstallController(std::function<qint64()> nowMicros, QObject *parent)
    : QObject(parent), _nowMicros(std::move(nowMicros))
{
    // Makes the clock callable from here on, whatever the caller passed.
    if (!_nowMicros)
        _nowMicros = &LetterCollectionAudio::steadyMicros;
}

// The coroutine gets a guarded pointer instead of relying on this, since the controller may be
// destroyed while a download is awaited.
QCoro::Task<> LetterNarrationInstallController::run() { return _run(QPointer(this)); }

void LetterNarrationInstallController::reset()
{
    // Outdates the run in progress. As the state turns idle at once, a new run may start before
    // the old one has noticed, and the old one can't write into its counters.
    ++_generation;
    _state = BulkInstallState::idle;
    _completed = 0;
    _total = 0;
    _failures = 0;
    _progress = 0;
    _letters = {};
    Q_EMIT changed();
}

QString LetterNarrationInstallController::outcome() const
{
    if (_state == BulkInstallState::downloading)
        return {};
    const QString said = _letters.sentence();
    // A collection that failed before its letters were counted (its file unreadable) is said too.
    if (said.isEmpty() && _failures > 0)
        return LetterBundleReport{.letters = 1, .failure = _letters.failure}.sentence();
    return said;
}

bool LetterNarrationInstallController::_current(const QPointer<LetterNarrationInstallController> &self,
                                                quint64 generation)
{
    return self && self->_generation == generation;
}

QCoro::Task<> LetterNarrationInstallController::_run(QPointer<LetterNarrationInstallController> self)
{
    if (!self || self->_state == BulkInstallState::downloading)
        co_return;
    const QList<LetterCollectionManifestEntry> entries = LetterStorageService::instance().manifest();
    const quint64 generation = self->_generation;
    const int n = int(entries.size());
    self->_state = BulkInstallState::downloading;
    self->_completed = 0;
    self->_failures = 0;
    self->_progress = 0;
    self->_letters = {};
    self->_total = n;
    Q_EMIT self->changed();
    for (int i = 0; i < n; ++i) {
        // A copy, because its size is changed below before it is stored again.
        LetterCollectionManifestEntry entry = entries[i];
        const auto onProgress = [self, generation, i, n](double f) {
            if (!_current(self, generation))
                return;
            // Each collection has an equal share whatever its number of letters: half way through
            // the second of two gives (1 + 0.5) / 2 = 0.75.
            self->_progress = (double(i) + f) / double(n);
            Q_EMIT self->changed();
        };
        LetterBundleReport told;
        LetterBundleControl control{.nowMicros = self->_nowMicros,
                                    .keepGoing = [self, generation] { return _current(self, generation); },
                                    .report = &told};
        bool failed = false;
        try {
            const qint64 bytes = co_await LetterCollectionAudio::bundleCollectionAudio(entry.dataPath, onProgress, control);
            if (!_current(self, generation))
                co_return;
            const QFileInfo file(entry.dataPath);
            if (!file.isFile())
                throw std::runtime_error("the collection's data file is missing");
            // The stored size covers the data file plus the narration. The check above sends a
            // missing file to the catch block instead of storing an entry for it.
            entry.fileSizeBytes = file.size() + bytes;
            co_await LetterStorageService::instance().install(entry);
        } catch (...) {
            qWarning().noquote() << QStringLiteral("[LetterNarration] %1 not bundled: %2")
                                        .arg(entry.id, describeException(std::current_exception()));
            failed = true;
            // A letter's own failure, if the bundle noted one, takes precedence over the exception
            // caught here.
            if (!told.failure)
                told.failure = std::current_exception();
        }
        // Needed again because the install above also suspends, and the catch block can be reached
        // after a reset.
        if (!_current(self, generation))
            co_return;
        self->_letters.letters += told.letters;
        self->_letters.arrived += told.arrived;
        if (!self->_letters.failure)
            self->_letters.failure = told.failure;
        if (failed)
            ++self->_failures;
        self->_completed = i + 1;
        self->_progress = double(i + 1) / double(n);
        Q_EMIT self->changed();
    }
    // Failed means that every collection failed: 3 of 3 does, 2 of 3 ends as done, and so does a
    // run with no collections.
    self->_state = n > 0 && self->_failures == n ? BulkInstallState::failed : BulkInstallState::done;
    self->_progress = 1.0;
    Q_EMIT self->changed();
}

} // namespace lectorio
