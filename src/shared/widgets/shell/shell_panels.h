#pragma once

// The feature panels the shell docks beside the routes. The shell knows no
// feature: the store container fills these in.

#include <functional>

class QWidget;

namespace lectorio {

class Router;
class ShellAudioSurface;

struct ShellPanels {
    // The reader's drawer docked beside the desktop content; `onNavigate` runs
    // when a passage is opened from it.
    std::function<QWidget *(Router &router, std::function<void()> onNavigate, QWidget *parent)> desktopBibleDrawer;
    int desktopBibleDrawerWidth = 0;
    // The reader's drawer inside the narrow layout's sliding panel.
    std::function<QWidget *(Router &router)> slidingBibleDrawer;
    // The assistant docked at the desktop's right edge; `onClose` runs when it
    // asks to be closed.
    std::function<QWidget *(std::function<void()> onClose, QWidget *parent)> desktopAssistant;
    // The assistant's launcher over the narrow layout's page; it follows the
    // drawer through `setDrawerValue(double)`, a slot of the returned object.
    std::function<QObject *(Router &router, QWidget *host)> assistantLauncher;
    // The app-wide player's panel docked at the desktop's right edge.
    std::function<ShellAudioSurface *(QWidget *parent)> desktopNowPlaying;
    // The floating mini-player over the narrow layout's page.
    std::function<ShellAudioSurface *(Router &router, QWidget *parent)> audioToaster;
    // Takes over a hymn the home-screen widget plays, now and on every resume,
    // until the returned call detaches it.
    std::function<std::function<void()>(QObject *owner)> attachWidgetAudioHandoff;
};

} // namespace lectorio
