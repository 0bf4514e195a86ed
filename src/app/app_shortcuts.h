#pragma once

class QWidget;

namespace lectorio {

class ReadingPreferencesStore;
class Router;

// The window-wide keys of the shortcut table: quit, close the top sheet or
// pane, search, back (with the mouse's Back button), text size, full screen,
// and Return or Enter on the focused button as Space.
void installAppShortcuts(QWidget &app, Router &router, ReadingPreferencesStore &reading);

} // namespace lectorio
