#pragma once

// What of the account's library this installation lacks, by content type, and
// the one restore under way, which outlives the sheet that started it.

#include "services/library/restorable_library.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class LibraryRestoreStore final : public QObject {
    Q_OBJECT
public:
    using Compute = std::function<QCoro::Task<RestorableLibrary>()>;
    using Restore =
        std::function<QCoro::Task<RestoreResult>(RestorableLibrary library, std::function<void(double)> onItem,
                                                 std::function<void(int done, int total)> onDone)>;

    struct Run {
        RestorableLibrary library;
        int doneCount = 0;
        double itemProgress = 0;
        std::optional<RestoreResult> result;
    };

    // By default both are the recovery service's.
    explicit LibraryRestoreStore(Compute compute = {}, Restore restore = {}, QObject *parent = nullptr);

    // Recomputes the restorable set; a failure keeps the last one. A refresh
    // asked for while one runs is dropped. Notifies once at the end.
    QCoro::Task<> refresh();
    [[nodiscard]] bool refreshing() const { return _refreshing; }
    [[nodiscard]] const std::optional<RestorableLibrary> &restorable() const { return _restorable; }
    // "commentary", "letter", "hymn", "confession" → items; empty before the first computation.
    [[nodiscard]] QHash<QString, int> restorableByType() const;

    // A fresh computation for the prompt; throws when it fails.
    QCoro::Task<RestorableLibrary> compute() { return _compute(); }

    // Installs the library's items one after another; does nothing while a restore runs.
    QCoro::Task<> restore(RestorableLibrary library);
    [[nodiscard]] bool restoring() const { return _run && !_run->result; }
    // The last restore started, finished or not.
    [[nodiscard]] const std::optional<Run> &run() const { return _run; }

Q_SIGNALS:
    void changed();
    void runChanged();

private:
    Compute _compute;
    Restore _restore;
    std::optional<RestorableLibrary> _restorable;
    bool _refreshing = false;
    std::optional<Run> _run;
};

} // namespace lectorio
