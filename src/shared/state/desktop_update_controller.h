/*
 * Declares the update controller and the options that replace its surroundings, such as backend,
 * clock and timers. Callers start it once, pass on resumes, and read the getters again whenever it
 * signals a change. The phase, manifests, progress and error text together describe the card.
 */
#pragma once

// Decides when to look for a newer build, has it staged, and holds what the
// update card shows. Nothing of it is kept between runs.

#include "services/desktop_update/desktop_update_schedule.h"
#include "services/desktop_update/desktop_update_types.h"
#include "utils/one_shot_timer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class DesktopUpdateBackend;

// Installs (an action) or removes (none) the window-close hook.
using DesktopCloseHookSetter = std::function<void(std::function<QCoro::Task<>()>)>;

// Each member may be left out. Without a close-hook setter, a silent update is still staged but
// not installed on quit.
struct DesktopUpdateControllerOptions {
    // The live backend when none.
    std::shared_ptr<DesktopUpdateBackend> backend;
    // Supplies the times that the schedule compares; the current date and time when empty.
    std::function<QDateTime()> clock;
    OneShotTimers timers;
    std::chrono::milliseconds initialDelay{std::chrono::seconds(4)};
    std::chrono::milliseconds interval{std::chrono::hours(6)};
    DesktopCloseHookSetter setCloseHook;
};

class DesktopUpdateController final : public QObject {
    Q_OBJECT
public:
    explicit DesktopUpdateController(DesktopUpdateControllerOptions options = {}, QObject *parent = nullptr);
    ~DesktopUpdateController() override;

    // Resolves the install mode, cleans the staging folder, then checks after
    // the initial delay and every interval. Nothing while not configured.
    QCoro::Task<> start();
    // Does nothing before the start has finished, after disposal, while another check runs, or
    // when the schedule says it is not due.
    QCoro::Task<> check(DesktopUpdateTrigger trigger);
    void onResumed();
    // Needs a staged update and the ready phase, otherwise returns without a signal.
    QCoro::Task<> installNow();
    void dismiss();
    // Final: later checks and phase changes are ignored. The destructor calls it too.
    void dispose();

    [[nodiscard]] DesktopUpdatePhase phase() const { return _phase; }
    [[nodiscard]] DesktopUpdateApply applyMode() const { return _applyMode; }
    [[nodiscard]] const std::optional<DesktopUpdateManifest> &manifest() const { return _manifest; }
    [[nodiscard]] const std::optional<StagedDesktopUpdate> &staged() const { return _staged; }
    // The staged update's manifest, else the newest found.
    [[nodiscard]] std::optional<DesktopUpdateManifest> readyManifest() const;
    // A percentage when the download's size is known, else the mebibytes received, so it may pass
    // 100; -1 before any report.
    [[nodiscard]] int progressPercent() const { return _progressPercent; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return _errorMessage; }
    [[nodiscard]] bool isDismissed() const { return _dismissed; }
    [[nodiscard]] bool isStarted() const { return _started; }
    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] const DesktopUpdateSchedule &schedule() const { return _schedule; }

Q_SIGNALS:
    void changed();

private:
    // Static with a guarded pointer, so that a coroutine resumed after the controller's end can
    // notice it.
    static QCoro::Task<> _startTask(QPointer<DesktopUpdateController> self);
    static QCoro::Task<> _checkTask(QPointer<DesktopUpdateController> self, DesktopUpdateTrigger trigger);
    static QCoro::Task<> _stage(QPointer<DesktopUpdateController> self, DesktopUpdateManifest manifest);
    static QCoro::Task<> _installNowTask(QPointer<DesktopUpdateController> self);
    static QCoro::Task<> _installOnQuit(QPointer<DesktopUpdateController> self);
    void _onProgress(qint64 received, std::optional<qint64> total);
    void _onConnectivity(bool online);
    void _set(DesktopUpdatePhase phase);
    void _armPeriodic();
    [[nodiscard]] qint64 _readyBuild() const;

    // Shared, so a running coroutine can hold its own reference past the controller's life.
    std::shared_ptr<DesktopUpdateBackend> _backend;
    std::function<QDateTime()> _clock;
    std::unique_ptr<OneShotTimer> _delayTimer;
    std::unique_ptr<OneShotTimer> _periodicTimer;
    std::chrono::milliseconds _initialDelay;
    std::chrono::milliseconds _interval;
    DesktopCloseHookSetter _setCloseHook;
    DesktopUpdateSchedule _schedule;
    DesktopUpdatePhase _phase = DesktopUpdatePhase::idle;
    // Holds its default until the start has asked the backend.
    DesktopUpdateApply _applyMode = DesktopUpdateApply::manual;
    // The newest build found, which may be ahead of the staged one while it downloads or after
    // that fails.
    std::optional<DesktopUpdateManifest> _manifest;
    std::optional<StagedDesktopUpdate> _staged;
    int _progressPercent = -1;
    std::optional<QString> _errorMessage;
    bool _dismissed = false;
    bool _online = true;
    bool _starting = false;
    bool _started = false;
    // Covers the whole check, including the download it leads to.
    bool _busy = false;
    bool _disposed = false;
    bool _closeHookSet = false;
    QMetaObject::Connection _connectivity;
};

} // namespace lectorio
