#pragma once

#include <qcoro/qcorotask.h>

namespace lectorio {

// Restores the user's installed library on a new installation and reports
// local installs the server's list lacks.
class LibraryRecoveryService final {
public:
    [[nodiscard]] static LibraryRecoveryService &instance();

    // The number of installs recorded; 0 while the library sync is not ready.
    QCoro::Task<int> backfillInstalledToServer();
    // The same without waiting; a failure is only logged.
    void startBackfillInstalledToServer();

private:
    LibraryRecoveryService() = default;
};

} // namespace lectorio
