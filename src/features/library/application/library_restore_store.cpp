/*
 * Computes which library items can be restored and runs one restore at a time, reporting both
 * through signals. refresh() replaces the stored set and emits changed; restore() fills _run,
 * whose missing result is what restoring() tests, and emits runChanged at each step. Both
 * coroutines hold the store through a QPointer, because it can be destroyed while they wait.
 */
#include "features/library/application/library_restore_store.h"

#include "services/library/library_recovery_service.h"
#include "utils/async.h"

#include <QDebug>
#include <QPointer>

namespace lectorio {

LibraryRestoreStore::LibraryRestoreStore(Compute compute, Restore restore, QObject *parent)
    : QObject(parent), _compute(std::move(compute)), _restore(std::move(restore))
{
    if (!_compute)
        _compute = [] { return LibraryRecoveryService::instance().computeRestorable(); };
    if (!_restore)
        _restore = [](RestorableLibrary library, std::function<void(double)> onItem,
                      std::function<void(int, int)> onDone) {
            return LibraryRecoveryService::instance().restoreAll(std::move(library), std::move(onItem),
                                                                 std::move(onDone));
        };
}

QHash<QString, int> LibraryRestoreStore::restorableByType() const
{
    QHash<QString, int> counts;
    if (_restorable)
        for (const auto &[type, count] : _restorable->countsByType())
            counts.insert(type, count);
    return counts;
}

QCoro::Task<> LibraryRestoreStore::refresh()
{
    if (_refreshing)
        co_return;
    _refreshing = true;
    QPointer<LibraryRestoreStore> self(this);
    std::optional<RestorableLibrary> computed;
    try {
        computed = co_await _compute();
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[library] restorable items not computed: ") +
                                    describeException(std::current_exception());
    }
    if (!self)
        co_return;
    // After a failure computed is still empty, so the earlier set stays, yet the flag is cleared
    // and changed is still emitted.
    if (computed)
        _restorable = std::move(computed);
    _refreshing = false;
    Q_EMIT changed();
}

QCoro::Task<> LibraryRestoreStore::restore(RestorableLibrary library)
{
    if (restoring())
        co_return;
    QPointer<LibraryRestoreStore> self(this);
    // The run keeps its own copy, since library is moved into _restore below and the failure
    // branch still needs its count.
    _run = Run{.library = library};
    Q_EMIT runChanged();
    std::function<void(double)> onItem = [self](double fraction) {
        if (!self || !self->restoring())
            return;
        self->_run->itemProgress = fraction;
        Q_EMIT self->runChanged();
    };
    std::function<void(int, int)> onDone = [self](int done, int) {
        if (!self || !self->restoring())
            return;
        // With onDone(3, 10), doneCount becomes 3 and itemProgress returns to 0, so the finished
        // item is not counted twice.
        self->_run->doneCount = done;
        self->_run->itemProgress = 0;
        Q_EMIT self->runChanged();
    };
    RestoreResult result;
    try {
        result = co_await _restore(std::move(library), std::move(onItem), std::move(onDone));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[library] restore failed: ") +
                                    describeException(std::current_exception());
        // An exception counts the entire library as failed, even items already reported done.
        if (self && self->_run)
            result = RestoreResult{.restored = 0, .failed = self->_run->library.count()};
    }
    if (!self || !self->_run)
        co_return;
    // Setting the result makes restoring() false, which admits the next restore and makes late
    // progress callbacks return early.
    self->_run->result = result;
    Q_EMIT self->runChanged();
}

} // namespace lectorio
