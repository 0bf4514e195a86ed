#pragma once

// The search a screen has of its own, which the window's Find key opens
// while the screen is shown; the Bible's search answers only elsewhere.

#include <QLineEdit>
#include <QWidget>

namespace lectorio {

// Find focuses the field and selects its text, as a click in it and Ctrl+A would.
void markScreenSearch(QLineEdit &field);
// The newest marked search the window shows (a sheet's over its screen's),
// opened; false when it shows none.
bool openShownScreenSearch(QWidget &window);

} // namespace lectorio
