#pragma once

// Keeps a row at the top of a narrow page clear of the assistant's launcher
// orb: while the shell is narrow and the row reaches into the orb's corner of
// the window, the row's layout leaves the orb's room free at its right end.

class QWidget;

namespace lectorio {

// Follows the row's size and place from now on; its layout's other margins stay as set.
void keepClearOfAssistantOrb(QWidget &row);

} // namespace lectorio
