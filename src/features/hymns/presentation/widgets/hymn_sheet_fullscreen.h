#pragma once

// Full screen for a hymn sheet's host: the host's top-level window goes full
// screen and comes back, and the landscape flag that layouts read follows.
// Removing the host while full screen restores the window.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class HymnSheetFullscreen final : public QObject {
    Q_OBJECT
public:
    // The host rebuilds in onChanged; the object lives and dies with the host.
    HymnSheetFullscreen(QWidget *host, std::function<void()> onChanged);
    ~HymnSheetFullscreen() override;

    [[nodiscard]] bool fullscreen() const { return _fullscreen; }
    void toggleFullscreen() { setFullscreen(!_fullscreen); }
    // Applies only a change.
    void setFullscreen(bool on);

    // Process-wide: the window and the landscape flag, nothing of the host.
    static void _apply(QWidget *window, bool on);
    [[nodiscard]] static bool phoneLandscapeUnlocked();
    // How often the settings were applied, for tests.
    [[nodiscard]] static int appliedCountForTesting();

private:
    QPointer<QWidget> _host;
    QPointer<QWidget> _window;
    std::function<void()> _onChanged;
    bool _fullscreen = false;
};

} // namespace lectorio
