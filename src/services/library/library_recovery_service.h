#pragma once

#include "services/library/restorable_library.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

// Restores the user's installed library on a new installation and reports
// local installs the server's list lacks.
class LibraryRecoveryService final {
public:
    using ItemProgress = std::function<void(double fraction)>;
    using OverallProgress = std::function<void(int done, int total)>;

    // What a restore waits with: a monotonic clock in milliseconds and a wait
    // for an install's outcome that gives up after a slice.
    struct Timing {
        std::function<qint64()> nowMs;
        std::function<QCoro::Task<std::optional<bool>>(QCoro::Task<bool> outcome, std::chrono::milliseconds slice)>
            waitSlice;
    };

    static constexpr std::chrono::milliseconds kSlice{10'000};
    static constexpr std::chrono::milliseconds kStallLimit{180'000};

    [[nodiscard]] static LibraryRecoveryService &instance();

    // The items of the server's record not installed here, with their
    // catalogue rows; empty without a record, and a type whose catalogue
    // fails gives nothing.
    QCoro::Task<RestorableLibrary> computeRestorable();

    // Installs the items one after another. Item progress starts at 0.0 for
    // each item; overall progress follows every item, failed or not. An item
    // whose installer reports nothing for over kStallLimit counts as failed
    // and is left to finish on its own; what it reports later is dropped.
    QCoro::Task<RestoreResult> restoreAll(RestorableLibrary library, ItemProgress onItemProgress,
                                          OverallProgress onOverallProgress);

    // Records on the server the local installs its record lacks; the number
    // of rows the server confirmed, 0 while the library sync is not ready.
    QCoro::Task<int> backfillInstalledToServer();
    // The same without waiting; a failure is only logged.
    void startBackfillInstalledToServer();

    void setTimingForTesting(std::optional<Timing> timing);

private:
    LibraryRecoveryService();

    Timing _timing;
};

} // namespace lectorio
