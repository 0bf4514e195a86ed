#pragma once

// The feature panels the shell docks beside the routes. The shell knows no
// feature: the store container fills these in.

#include <functional>

class QWidget;

namespace lectorio {

class Router;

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
};

} // namespace lectorio
