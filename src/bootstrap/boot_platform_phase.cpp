/*
 * Runs the first boot steps in a fixed order: orientation, desktop window, backend client. Each
 * goes through the step runner, which records a failure instead of passing it on, so a failed
 * early step does not keep the later ones from being tried. The reading font's licences are
 * registered before the first step, outside any time limit.
 */
#include "bootstrap/boot_platform_phase.h"

#include "bootstrap/boot_guard.h"
#include "config/app_paths.h"
#include "platform/desktop/system_motion_setting.h"
#include "platform/licence_registry.h"
#include "services/session/supabase_service.h"
#include "theme/reading_font_style.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <utility>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

// Desktop windows turn with the screen; there is nothing to ask the platform.
QCoro::Task<> setOrientation() { co_return; }

// The window system is up once the application object exists.
QCoro::Task<> initDesktopWindow()
{
    // Thrown inside a coroutine, this surfaces when the task is awaited, so the step runner
    // records it as a thrown failure.
    if (!QCoreApplication::instance())
        throw std::runtime_error("no application object");
    watchSystemMotionSetting();
    co_return;
}

QCoro::Task<> initBackend() { co_await SupabaseService::instance().initialize(); }

QList<LicenceEntry> readingFontLicence()
{
    QFile file(assetPath(QStringLiteral("fonts/KJV1611-OFL.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[boot] the reading font's licence is missing:" << file.fileName();
        // An empty list leaves the registry without this entry, and the boot goes on with a
        // warning.
        return {};
    }
    return {LicenceEntry{{QStringLiteral("KJV1611")}, QString::fromUtf8(file.readAll())}};
}

// Once per process: a retried boot must not list the licence twice.
void registerReadingFontLicence()
{
    static bool registered = false;
    // The exchange returns the old value: false on the first call, which goes on to register, and
    // true on later ones, which return.
    if (std::exchange(registered, true))
        return;
    LicenceRegistry::addLicence(readingFontLicence);
    LicenceRegistry::addLicence(readingFontLicences);
}

} // namespace

QCoro::Task<> bootPlatform(BootDeadline &deadline, BootDiagnostics &diagnostics)
{
    registerReadingFontLicence();
    co_await bootStep(QStringLiteral("orientation"), [] { return setOrientation(); }, deadline, diagnostics,
                      {.limit = 3s});
    co_await bootStep(QStringLiteral("desktopWindow"), [] { return initDesktopWindow(); }, deadline, diagnostics,
                      {.limit = 3s});
    // The one critical step of this phase, with a longer limit than the two before it.
    co_await bootStep(QStringLiteral("supabase"), [] { return initBackend(); }, deadline, diagnostics,
                      {.critical = true, .limit = 10s});
}

} // namespace lectorio
