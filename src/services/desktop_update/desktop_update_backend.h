#pragma once

// The updater controller's view of the outside world.

#include "services/desktop_update/desktop_update_service.h"
#include "services/desktop_update/desktop_update_types.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class DesktopUpdateBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False while the backend address is the placeholder.
    [[nodiscard]] virtual bool isConfigured() const = 0;
    virtual QCoro::Task<DesktopUpdateApply> resolveApplyMode() = 0;
    virtual QCoro::Task<DesktopUpdateCheck> checkForUpdate() = 0;
    // Fails with a DesktopUpdateException.
    virtual QCoro::Task<StagedDesktopUpdate> stage(DesktopUpdateManifest manifest, DesktopUpdateProgress progress) = 0;
    // An error text, or none (the program then ends).
    virtual QCoro::Task<std::optional<QString>> apply(StagedDesktopUpdate staged, bool relaunch) = 0;
    virtual QCoro::Task<> cleanupStaging() = 0;

Q_SIGNALS:
    // Connectivity, once per change.
    void onlineChanged(bool online);
};

} // namespace lectorio
