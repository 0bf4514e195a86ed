#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio {

class AppServices;
class BootDiagnostics;
class MainWindow;
class Router;
struct BootStores;

// The outcome of one boot run.
struct BootResult {
    // None when the router step failed or was never reached.
    std::shared_ptr<Router> router;
    // The stores the application's screens are given; none when the boot
    // ended after the platform phase.
    std::shared_ptr<BootStores> overrides;
    // The container over those stores, which the router, the lifecycle and
    // the application root share; handed to the window when the run succeeded.
    std::shared_ptr<AppServices> services;
    std::shared_ptr<BootDiagnostics> diagnostics;
    // Started once the application has painted its first frame.
    std::function<QCoro::Task<>()> afterFirstFrame;

    [[nodiscard]] bool isUsable() const;
};

// Runs the boot phases in order under one 25 s deadline. Throws only when
// something outside the steps fails (the data folder cannot be opened).
QCoro::Task<BootResult> bootstrapApp();

// Runs one boot and mounts its outcome in window: the application root, or
// the failure screen whose "Try again" runs this again. True when the
// application started.
QCoro::Task<bool> _boot(QPointer<MainWindow> window);

} // namespace lectorio
