#pragma once

class QWidget;

namespace lectorio {

class ReadingPreferencesStore;
class Router;

// The keys of the shortcut table the application root answers: close the top sheet or pane,
// search, back (with the mouse's Back button), text size, full screen, and Return or Enter on
// the focused button as Space.
void installAppShortcuts(QWidget &app, Router &router, ReadingPreferencesStore &reading);
// Quit, bound on the window itself so that every screen it shows answers it, a failed start's too.
void installQuitShortcut(QWidget &window);

} // namespace lectorio
