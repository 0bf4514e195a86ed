#include "services/desktop_update/live_desktop_update_backend.h"

#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/network_type.h"
#include "services/desktop_update/desktop_update_installers.h"
#include "services/session/supabase_config.h"

namespace lectorio {

LiveDesktopUpdateBackend::LiveDesktopUpdateBackend(QObject *parent) : DesktopUpdateBackend(parent)
{
    connect(&ConnectivityService::instance().source(), &ConnectivitySource::kindsChanged, this,
            [this](const QList<ConnectionKind> &kinds) {
                const bool online = !isOfflineList(kinds);
                // A report equal to the previous one is no change.
                if (_lastOnline == online)
                    return;
                _lastOnline = online;
                Q_EMIT onlineChanged(online);
            });
}

bool LiveDesktopUpdateBackend::isConfigured() const { return SupabaseConfig::isConfigured(); }

QCoro::Task<DesktopUpdateApply> LiveDesktopUpdateBackend::resolveApplyMode()
{
    return DesktopUpdateInstallers::resolveApplyMode();
}

QCoro::Task<DesktopUpdateCheck> LiveDesktopUpdateBackend::checkForUpdate()
{
    return DesktopUpdateService::instance().checkForUpdate();
}

QCoro::Task<StagedDesktopUpdate> LiveDesktopUpdateBackend::stage(DesktopUpdateManifest manifest,
                                                                 DesktopUpdateProgress progress)
{
    return DesktopUpdateService::instance().stage(std::move(manifest), std::move(progress));
}

QCoro::Task<std::optional<QString>> LiveDesktopUpdateBackend::apply(StagedDesktopUpdate staged, bool relaunch)
{
    return DesktopUpdateService::instance().apply(std::move(staged), relaunch);
}

QCoro::Task<> LiveDesktopUpdateBackend::cleanupStaging()
{
    DesktopUpdateInstallers::cleanupStaging();
    co_return;
}

} // namespace lectorio
