#pragma once

// The updater's one service: reads the published manifest, downloads and
// verifies the installer it names, and hands a staged installer to Windows.

#include "services/desktop_update/desktop_update_types.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

// Received bytes and, when known, the total.
using DesktopUpdateProgress = std::function<void(qint64 received, std::optional<qint64> total)>;

class DesktopUpdateService final {
public:
    struct Limits {
        std::chrono::milliseconds responseHead{60'000};
        std::chrono::milliseconds stall{60'000};
    };

    [[nodiscard]] static DesktopUpdateService &instance();

    // The backend is configured.
    [[nodiscard]] bool isSupported() const;
    [[nodiscard]] static QString target();
    [[nodiscard]] static QString manifestUrl();
    QCoro::Task<DesktopUpdateCheck> checkForUpdate();

    // Downloads, verifies and moves the installer into the staging folder;
    // fails only with a DesktopUpdateException. An installer that is not
    // trusted (desktop_update_trust.h) is refused before anything is fetched
    // or written.
    QCoro::Task<StagedDesktopUpdate> stage(DesktopUpdateManifest manifest, DesktopUpdateProgress progress);
    QCoro::Task<> _downloadTo(DesktopUpdateManifest manifest, QString file, DesktopUpdateProgress progress);
    // Throws a DesktopUpdateException unless the file has the manifest's size
    // (when known) and its SHA-256.
    static void verifyDownload(const QString &file, const DesktopUpdateManifest &manifest);

    // Starts the installer hand-off and ends the program; an error text when
    // the hand-off could not start.
    QCoro::Task<std::optional<QString>> apply(StagedDesktopUpdate staged, bool relaunch);

    [[nodiscard]] Limits limits() const { return _limits; }
    void setLimits(Limits limits) { _limits = limits; }
    // Tests see the program's end instead of it happening; empty restores it.
    void setProcessExitForTesting(std::function<void()> exit) { _exit = std::move(exit); }

private:
    DesktopUpdateService() = default;

    Limits _limits;
    std::function<void()> _exit;
};

} // namespace lectorio
