#pragma once

#include "features/letters/application/letter_collection_audio.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// The app-wide job that downloads the narration of every installed letter
// collection, one collection after another.
class LetterNarrationInstallController final : public QObject {
    Q_OBJECT
public:
    // Microseconds of a steady clock for the bundles' failed-time budget.
    explicit LetterNarrationInstallController(std::function<qint64()> nowMicros = {}, QObject *parent = nullptr);

    [[nodiscard]] BulkInstallState state() const { return _state; }
    [[nodiscard]] int completed() const { return _completed; }
    [[nodiscard]] int total() const { return _total; }
    [[nodiscard]] int failures() const { return _failures; }
    [[nodiscard]] double progress() const { return _progress; }
    // Once a run ended: what a user is told when not every letter's narration arrived (how many
    // did, and why the first of the others did not); empty when all did, or before any run.
    [[nodiscard]] QString outcome() const;

    // Ignored while a run is going on.
    QCoro::Task<> run();
    // Idle with every counter 0; a run going on stops before its next
    // letter and records nothing more.
    void reset();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> _run(QPointer<LetterNarrationInstallController> self);
    [[nodiscard]] static bool _current(const QPointer<LetterNarrationInstallController> &self, quint64 generation);

    std::function<qint64()> _nowMicros;
    BulkInstallState _state = BulkInstallState::idle;
    int _completed = 0;
    int _total = 0;
    int _failures = 0;
    double _progress = 0;
    // The letters of every collection of the run, and how many arrived.
    LetterBundleReport _letters;
    quint64 _generation = 0;
};

} // namespace lectorio
