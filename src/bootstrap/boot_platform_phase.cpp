#include "bootstrap/boot_platform_phase.h"

#include "bootstrap/boot_guard.h"
#include "services/supabase_service.h"

#include <QCoreApplication>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

// Desktop windows turn with the screen; there is nothing to ask the platform.
QCoro::Task<> setOrientation() { co_return; }

// The window system is up once the application object exists.
QCoro::Task<> initDesktopWindow()
{
    if (!QCoreApplication::instance())
        throw std::runtime_error("no application object");
    co_return;
}

QCoro::Task<> initBackend() { co_await SupabaseService::instance().initialize(); }

} // namespace

QCoro::Task<> bootPlatform(BootDeadline &deadline, BootDiagnostics &diagnostics)
{
    co_await bootStep(QStringLiteral("orientation"), [] { return setOrientation(); }, deadline, diagnostics,
                      {.limit = 3s});
    co_await bootStep(QStringLiteral("desktopWindow"), [] { return initDesktopWindow(); }, deadline, diagnostics,
                      {.limit = 3s});
    co_await bootStep(QStringLiteral("supabase"), [] { return initBackend(); }, deadline, diagnostics,
                      {.critical = true, .limit = 10s});
}

} // namespace lectorio
