#pragma once

namespace lectorio {

// Names the program to the desktop: its name and version, its menu entry's id
// (which a Wayland compositor takes as the window's application id, and X11
// sees through the name as the window class) and the icon of its windows,
// the theme's icon of that id or, uninstalled, the built-in one.
void applyDesktopIdentity();

} // namespace lectorio
