#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

class PreferenceStore;

// Whether the desktop navigation rail is collapsed ("desktop_sidebar_collapsed",
// device-wide), and whether a full-screen page hides it for a while.
class DesktopSidebarStore final : public QObject {
    Q_OBJECT
public:
    explicit DesktopSidebarStore(PreferenceStore &preferences, QObject *parent = nullptr);

    [[nodiscard]] bool collapsed() const { return _collapsed; }
    [[nodiscard]] bool forceHidden() const { return _forceHidden; }

    // Reads the stored value (false when absent), then notifies.
    QCoro::Task<> initialize();
    // Persists a changed value, then notifies.
    QCoro::Task<> setCollapsed(bool value);
    QCoro::Task<> toggleCollapsed();
    void setForceHidden(bool value);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &_preferences;
    bool _collapsed = false;
    bool _forceHidden = false;
};

} // namespace lectorio
