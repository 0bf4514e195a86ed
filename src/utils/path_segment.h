#pragma once

// Names from outside data that become one file or folder name.

#include <QString>

namespace lectorio {

// Dots alone ("..", "...") name no file of their own.
[[nodiscard]] bool isOnlyDots(const QString &name);
// CON, PRN, AUX, NUL, COM1-9 and LPT1-9, with or without an extension: on
// Windows such a name opens the device, never a file in the folder.
[[nodiscard]] bool isWindowsDeviceName(const QString &name);
// Not empty, not dots alone, no device name, and no "/", "\" or ":" that
// would reach another folder or drive.
[[nodiscard]] bool isSafeFileSegment(const QString &name);

} // namespace lectorio
