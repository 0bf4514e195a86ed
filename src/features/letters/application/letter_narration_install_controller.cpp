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
    if (!_nowMicros)
        _nowMicros = &LetterCollectionAudio::steadyMicros;
}

QCoro::Task<> LetterNarrationInstallController::run() { return _run(QPointer(this)); }

void LetterNarrationInstallController::reset()
{
    ++_generation;
    _state = BulkInstallState::idle;
    _completed = 0;
    _total = 0;
    _failures = 0;
    _progress = 0;
    Q_EMIT changed();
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
    self->_total = n;
    Q_EMIT self->changed();
    for (int i = 0; i < n; ++i) {
        LetterCollectionManifestEntry entry = entries[i];
        const auto onProgress = [self, generation, i, n](double f) {
            if (!_current(self, generation))
                return;
            self->_progress = (double(i) + f) / double(n);
            Q_EMIT self->changed();
        };
        LetterBundleControl control{.nowMicros = self->_nowMicros,
                                    .keepGoing = [self, generation] { return _current(self, generation); }};
        bool failed = false;
        try {
            const qint64 bytes = co_await LetterCollectionAudio::bundleCollectionAudio(entry.dataPath, onProgress, control);
            if (!_current(self, generation))
                co_return;
            const QFileInfo file(entry.dataPath);
            if (!file.isFile())
                throw std::runtime_error("the collection's data file is missing");
            entry.fileSizeBytes = file.size() + bytes;
            co_await LetterStorageService::instance().install(entry);
        } catch (...) {
            qWarning().noquote() << QStringLiteral("[LetterNarration] %1 not bundled: %2")
                                        .arg(entry.id, describeException(std::current_exception()));
            failed = true;
        }
        if (!_current(self, generation))
            co_return;
        if (failed)
            ++self->_failures;
        self->_completed = i + 1;
        self->_progress = double(i + 1) / double(n);
        Q_EMIT self->changed();
    }
    self->_state = n > 0 && self->_failures == n ? BulkInstallState::failed : BulkInstallState::done;
    self->_progress = 1.0;
    Q_EMIT self->changed();
}

} // namespace lectorio
