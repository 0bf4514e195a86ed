#pragma once

#include "services/desktop_update/desktop_update_backend.h"

namespace lectorio {

// Over DesktopUpdateService, DesktopUpdateInstallers and the platform's
// connectivity service.
class LiveDesktopUpdateBackend final : public DesktopUpdateBackend {
    Q_OBJECT
public:
    explicit LiveDesktopUpdateBackend(QObject *parent = nullptr);

    [[nodiscard]] bool isConfigured() const override;
    QCoro::Task<DesktopUpdateApply> resolveApplyMode() override;
    QCoro::Task<DesktopUpdateCheck> checkForUpdate() override;
    QCoro::Task<StagedDesktopUpdate> stage(DesktopUpdateManifest manifest, DesktopUpdateProgress progress) override;
    QCoro::Task<std::optional<QString>> apply(StagedDesktopUpdate staged, bool relaunch) override;
    QCoro::Task<> cleanupStaging() override;

private:
    std::optional<bool> _lastOnline;
};

} // namespace lectorio
